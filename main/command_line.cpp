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
    ": practice drills for elementary-school pupils, in one window.\n"
    "Started without an argument it opens its window on the desktop (DISPLAY or\n"
    "WAYLAND_DISPLAY); --help prints this and --version the version, and neither\n"
    "needs a display.\n"
    "\n"
    "The program names its folders by drive letters, as a Windows school PC would\n"
    "(c:\\pk\\menu.ini). Each drive is a folder of this computer:\n"
    "  PK_DRIVE_C=FOLDER   drive C; by default $XDG_DATA_HOME/pomorika/c\n"
    "                      (~/.local/share/pomorika/c)\n"
    "  PK_DRIVE_D=FOLDER   drive D, and so on for any letter: a school's share,\n"
    "                      where it is mounted\n"
    "                      (PK_DRIVE_D=/mnt/school/drill pomorika)\n"
    "\n"
    "Files:\n"
    "  c:\\pk\\menu.ini      this computer's settings: the record folder (01記録=),\n"
    "                      the grade and class. Without it the program reads the\n"
    "                      first of d:\\pk\\menu.ini, d:\\wex\\pk\\menu.ini,\n"
    "                      c:\\wex\\pk\\menu.ini, e:\\pk\\menu.ini ... i:\\pk\\menu.ini,\n"
    "                      or asks for the drill folder at a first start and\n"
    "                      writes c:\\pk\\menu.ini.\n"
    "  c:\\pk\\waiting-runs.txt\n"
    "                      runs whose save could not be made (the share away),\n"
    "                      written into their records at the next save or start\n"
    "                      that reaches the record folder\n"
    "  In the record folder (01記録=; c:\\pk after a first start without a share):\n"
    "  RFn\\                the learners' records, a file for each unit\n"
    "                      (RFnBack\\: backups)\n"
    "  name.RF, name.txt   the learners' names, and the names as text for the\n"
    "                      teacher\n"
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
