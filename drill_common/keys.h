// The keys of a unit's own key loop (a pointer, a divider, a count of presses): the codes
// read_key gives for them and the next key's code.
#pragma once
#include <string>

namespace pk {

// Codes of the keys the entries take (read_key's control characters).
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyRight = 28,
  kKeyLeft = 29,
  kKeyUp = 30,
  kKeyDown = 31,
};

// The code of a key's first byte (0 for an empty key; a double-byte key gives its lead byte, which
// no entry takes).
int key_code(const std::string& key);
// Waits for the next key and gives its code. No SEC0 runs meanwhile.
int next_key_code();

}  // namespace pk
