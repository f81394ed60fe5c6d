// The program's entry on the desktop: the SDL2 window, then the program until it ends.
#include <cstdio>
#include <exception>

#include "main/program.h"
#include "platform/backend.h"
#include "platform/program_end.h"
#include "platform/sdl_backend.h"

int main() {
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
