#include "platform/resources.h"

#include <cstddef>
#include <memory>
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

// The name on a picture text's header line (its first word), "" when it has none.
std::string header_name(const char* text) {
  for (const char* line = text; *line;) {
    const char* end = line;
    while (*end && *end != '\n') ++end;
    if (end > line && *line != '#' && *line != '\r') {
      const char* first = line;
      while (first < end && (*first == ' ' || *first == '\t')) ++first;
      const char* last = first;
      while (last < end && *last != ' ' && *last != '\t' && *last != '\r') ++last;
      return std::string(first, last);
    }
    line = *end ? end + 1 : end;
  }
  return "";
}

// The built-in pictures by name, each read from its text at its first lookup: the start needs
// only the icon, and the largest sheets (the maps) are read only by the units that show them.
struct BuiltIn {
  std::string name;
  const char* text;
  std::unique_ptr<Picture> picture;
};

std::vector<BuiltIn>& built_ins() {
  static std::vector<BuiltIn> all = [] {
    std::vector<BuiltIn> v;
    for (size_t i = 0; i < kPictureCount; ++i)
      if (kPictureTexts[i]) v.push_back({header_name(kPictureTexts[i]), kPictureTexts[i], nullptr});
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
  for (BuiltIn& b : built_ins()) {
    if (upper_ascii(b.name) != key) continue;
    if (!b.picture) {
      auto p = std::make_unique<Picture>();
      std::string why;
      // A malformed built-in picture is a build fault, reported at its first lookup.
      if (!parse_picture(b.text, *p, &why)) raise_error(kErrIllegalCall, "picture: " + why);
      b.picture = std::move(p);
    }
    return b.picture.get();
  }
  return nullptr;
}

}  // namespace pk
