#include "main/command_line.h"

#include <cstdio>
#include <string>

#include "platform/text.h"

namespace pk {

namespace {

// For the IT person at a terminal: where the program looks for its drives and files.
const char* const kUsage =
    "Usage: pomorika [--help | --version]\n"
    "\n"
    "ポモリカ " PK_VERSION
    ": practice drills for elementary-school pupils, in one window. Started\n"
    "without an argument it opens its window on the desktop (DISPLAY or WAYLAND_DISPLAY);\n"
    "--help prints this and --version the version, and neither needs a display.\n"
    "\n"
    "The program names its folders by drive letters, as a Windows school PC would\n"
    "(c:\\pk\\menu.ini). Each drive is a folder of this computer:\n"
    "  PK_DRIVE_C=FOLDER   drive C; by default $XDG_DATA_HOME/pomorika/c\n"
    "                      (~/.local/share/pomorika/c)\n"
    "  PK_DRIVE_D=FOLDER   drive D, and so on for any letter: a school's share, where it is\n"
    "                      mounted (PK_DRIVE_D=/mnt/school/drill pomorika)\n"
    "\n"
    "Files:\n"
    "  c:\\pk\\menu.ini      this computer's settings: the record folder (01記録=), the grade\n"
    "                      and class. Without it the program reads the first of\n"
    "                      d:\\pk\\menu.ini, d:\\wex\\pk\\menu.ini, c:\\wex\\pk\\menu.ini,\n"
    "                      e:\\pk\\menu.ini ... i:\\pk\\menu.ini, or asks for the drill folder\n"
    "                      at a first start and writes c:\\pk\\menu.ini.\n"
    "  In the record folder (01記録=; c:\\pk after a first start without a share):\n"
    "  RFn\\                the learners' records, a file for each unit (RFnBack\\: backups)\n"
    "  name.RF, name.txt   the learners' names, and the names as text for the teacher\n"
    "  teacher.ini         the teacher's codes (optional)\n"
    "  REC\\                the classes' learning logs\n";

}  // namespace

int answer_command_line(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::fputs(cp932_to_utf8(kUsage).c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::fputs("pomorika " PK_VERSION "\n", stdout);
      return 0;
    }
  }
  return -1;
}

}  // namespace pk
