// The help viewer: the request goes to the backend (the desktop opens the help page in the
// browser; the headless backend records it) and the program never waits for it.
#pragma once
#include <string>

namespace pk {

// command 0 opens the contents, 2 the keyword's topic.
void show_help(const std::string& file, int command, const std::string& keyword = "");

}  // namespace pk
