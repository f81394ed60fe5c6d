// The program's two answers on its command line, given without a display: the usage (the drive
// variables, the files) and the version, each with status 0 and no window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace pk {
namespace {

struct Answer {
  int status = -1;
  std::string out;
};

// The installed program run as an IT person runs it over ssh: no display of any kind.
Answer run_without_display(const std::string& argument) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                              std::string(PK_PROGRAM) + "' " + argument + " 2>&1";
  Answer answer;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return answer;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.out.append(buffer, n);
  const int status = pclose(pipe);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(CommandLine, HelpNamesTheDrivesAndTheFilesWithoutADisplay) {
  const Answer help = run_without_display("--help");
  EXPECT_EQ(help.status, 0) << help.out;
  EXPECT_EQ(help.out.find("no display"), std::string::npos) << help.out;
  for (const char* named : {"Usage: pomorika", "PK_DRIVE_C=", "PK_DRIVE_D=", "menu.ini",
                            "teacher.ini", "name.txt", "RFn"})
    EXPECT_NE(help.out.find(named), std::string::npos) << named << "\n" << help.out;
}

// Each line fits a terminal of 80 columns (a kanji takes two), so that none wraps over the column
// of the names below it.
TEST(CommandLine, HelpFitsATerminalOfEightyColumns) {
  const Answer help = run_without_display("--help");
  size_t start = 0;
  for (size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = help.out.substr(start, end - start);
    int columns = 0;
    for (const char byte : line) {
      const auto b = static_cast<unsigned char>(byte);
      if (b < 0x80)
        ++columns;  // ASCII
      else if (b >= 0xE0)
        columns += 2;  // the lead byte of a three-byte (Japanese) character
    }
    EXPECT_LT(columns, 80) << line;
  }
}

TEST(CommandLine, VersionIsTheBuildsWithoutADisplay) {
  const Answer version = run_without_display("--version");
  EXPECT_EQ(version.status, 0) << version.out;
  EXPECT_EQ(version.out, "pomorika " PK_VERSION "\n");
}

}  // namespace
}  // namespace pk
