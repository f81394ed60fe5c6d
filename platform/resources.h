// Pictures built into the program (the bitmap resources): 16-colour pictures in a small text form,
// compiled in from the picture files under resources/ and looked up by name.
//
// A picture file (.p16) holds lines starting with "#" (comments), one header line
// "NAME width height", then `height` lines of `width` hexadecimal digits, one colour code per
// pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pk {

struct Picture {
  std::string name;  // as written in its file
  int width = 0;
  int height = 0;
  std::vector<uint8_t> px;  // row-major colour codes
};

// Reads the text form; false (with a reason) when it is malformed.
bool parse_picture(const std::string& text, Picture& out, std::string* error = nullptr);

// The built-in picture of that name, matched without regard to case; nullptr when there is none.
const Picture* find_picture(const std::string& name);

}  // namespace pk
