// Running the program to its end inside one process, so the desktop entry, pk-replay and the
// scenario tests all end it the same way.
#pragma once

namespace pk {

using ProgramEntry = int (*)();

// Runs entry until it returns or the program ends: ProgramEnd gives its code and WindowClosed 0;
// an uncaught PkError shows the platform's message for its number, waits for a key and gives 1,
// and so does any other exception (memory that ran out is error 7).
int run_program(ProgramEntry entry);

}  // namespace pk
