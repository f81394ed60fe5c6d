#include "platform/resources.h"

#include <cstddef>
#include <sstream>

#include "platform/errors.h"

namespace pk {

// The generated table (pk_pictures.cpp in the build folder).
extern const char* const kPictureTexts[];
extern const size_t kPictureCount;

namespace {

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> v;
    for (size_t i = 0; i < kPictureCount; ++i) {
      Picture p;
      std::string why;
      // A malformed built-in picture is a build fault, reported at the first lookup.
      if (!parse_picture(kPictureTexts[i], p, &why))
        raise_error(kErrIllegalCall, "picture: " + why);
      v.push_back(std::move(p));
    }
    return v;
  }();
  return all;
}

}  // namespace

bool parse_picture(const std::string& text, Picture& out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  Picture p;
  bool have_header = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!have_header) {
      std::istringstream h(line);
      if (!(h >> p.name >> p.width >> p.height) || p.width < 0 || p.height < 0 || p.width > 4096 ||
          p.height > 4096)
        return fail(error, "bad header: " + line);
      have_header = true;
      p.px.reserve(static_cast<size_t>(p.width) * p.height);
      continue;
    }
    if (static_cast<int>(line.size()) != p.width)
      return fail(error, p.name + ": a row is not " + std::to_string(p.width) + " pixels wide");
    for (char c : line) {
      const int v = hex_value(c);
      if (v < 0) return fail(error, p.name + ": not a colour code: " + std::string(1, c));
      p.px.push_back(static_cast<uint8_t>(v));
    }
  }
  if (!have_header) return fail(error, "no header");
  if (p.px.size() != static_cast<size_t>(p.width) * p.height)
    return fail(error, p.name + ": wrong number of rows");
  out = std::move(p);
  return true;
}

const Picture* find_picture(const std::string& name) {
  const std::string key = upper_ascii(name);
  for (const Picture& p : pictures())
    if (upper_ascii(p.name) == key) return &p;
  return nullptr;
}

}  // namespace pk
