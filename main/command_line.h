// What the program answers on its command line before it opens a window: --help and --version
// print and end it, without a display; anything else starts it as always.
#pragma once

namespace pk {

// The exit status when an argument was answered (the usage or the version on standard output),
// -1 when the program is to start.
int answer_command_line(int argc, const char* const* argv);

}  // namespace pk
