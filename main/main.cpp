// The program's entry on the desktop: the SDL2 window, then the program until it ends; --help and
// --version are answered before any window.
#include <cstdio>
#include <exception>

#include "main/command_line.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/program_end.h"
#include "platform/sdl_backend.h"

int main(int argc, char** argv) {
  if (const int answered = pk::answer_command_line(argc, argv); answered >= 0) return answered;
  try {
    pk::SdlBackend desktop;
    pk::set_backend(&desktop);
    const int code = pk::run_program(pk::program_main);
    pk::set_backend(nullptr);
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pomorika: %s\n", e.what());
    return 1;
  }
}
