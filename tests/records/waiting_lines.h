// Lines of the waiting runs' file (c:\pk\waiting-runs.txt) as the program writes them, for the
// tests that start from runs already waiting.
#pragma once
#include <string>

namespace pk {

// `start` holds the columns before the record folder ("W U 26/04/10 08:12:40 KA11     1    1
// 05 P 03 000030 000"); the folder stands from column 141; 512 bytes with the CR LF.
inline std::string waiting_run_line(const std::string& start, const std::string& folder) {
  std::string line = start;
  line.resize(141, ' ');
  line += folder;
  line.resize(510, ' ');
  return line + "\r\n";
}

}  // namespace pk
