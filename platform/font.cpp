#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <iconv.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/start_phases.h"
#include "platform/user_cache.h"

namespace pk {

namespace {

constexpr const char* kFontFamily = "IPAGothic";
constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::string real_path(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

// fontconfig may hand back a look-alike (a proportional face, or any sans serif when the family is
// missing), so its answer is used only when it is the very file we want.
std::string find_font_file() {
  std::string wanted = real_path(kFontPath);
  std::string found;
  // A configuration of our own, so that freeing it disturbs no other user of fontconfig.
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(config, pat, &res);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      found = real_path(reinterpret_cast<const char*>(file));
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
  }
  if (!found.empty() && found == wanted) return found;
  if (!wanted.empty()) return wanted;
  raise_error(kErrDeviceIO, std::string("font not found: ") + kFontFamily + " (" + kFontPath + ")");
}

// What the cache holds of a font file: its path, size and modification time, one a line. A file
// that changed in any of them is no longer the one that was found.
std::string file_stamp(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  std::ostringstream out;
  out << path << '\n'
      << st.st_size << '\n'
      << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << '\n';
  return out.str();
}

// The path the cache names while its file is unchanged; "" otherwise.
std::string cached_font_file(const std::string& cache_file) {
  if (cache_file.empty()) return "";
  std::ifstream in(cache_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string stamp = text.str();
  const std::string path = stamp.substr(0, stamp.find('\n'));
  return !path.empty() && path[0] == '/' && file_stamp(path) == stamp ? path : "";
}

// The gothic's face, opened from the file the cache names when that is still the gothic, else
// from the file fontconfig finds (and then remembered in the cache). Reading the configuration of
// fontconfig takes longer than all the rest of the font, so a start with a good cache skips it.
FT_Face open_the_gothic(FT_Library lib, const std::string& cache_file, std::string& file) {
  FT_Face face = nullptr;
  file = cached_font_file(cache_file);
  if (!file.empty()) {
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
      face = nullptr;
    } else if (!face->family_name || std::string(face->family_name) != kFontFamily) {
      FT_Done_Face(face);  // another face (a proportional look-alike) counts as no cache
      face = nullptr;
    }
  }
  if (face) return face;
  file = find_font_file();
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0)
    raise_error(kErrDeviceIO, "cannot open font " + file);
  if (!cache_file.empty()) write_cache_file(cache_file, file_stamp(file));
  return face;
}

struct FontState {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  std::string file;
  int set_w = 0;
  int set_h = 0;
  std::unordered_map<uint64_t, GlyphImage> glyphs;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  std::unordered_map<uint16_t, char32_t> decoded;

  FontState() {
    if (FT_Init_FreeType(&lib) != 0) raise_error(kErrDeviceIO, "cannot open fonts");
    const std::string cache_folder = user_cache_folder();
    face = open_the_gothic(lib, cache_folder.empty() ? "" : cache_folder + "/font", file);
    cd = iconv_open("UTF-32LE", "CP932");
    mark_phase("font: its file and face");
  }
  ~FontState() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

FontState& font() {
  static FontState state;
  return state;
}

bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

char32_t decode_pair(unsigned char lead, unsigned char trail) {
  FontState& f = font();
  uint16_t key = static_cast<uint16_t>(lead << 8 | trail);
  auto it = f.decoded.find(key);
  if (it != f.decoded.end()) return it->second;
  char32_t code = 0;
  if (f.cd != reinterpret_cast<iconv_t>(-1)) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 2, ol = sizeof out;
    iconv(f.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(f.cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 4) {
      code = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    }
  }
  f.decoded.emplace(key, code);
  return code;
}

}  // namespace

Cp932Char next_cp932_char(const std::string& text, size_t pos) {
  Cp932Char c;
  unsigned char b = static_cast<unsigned char>(text[pos]);
  if (is_lead(b)) {
    if (pos + 1 < text.size() && is_trail(static_cast<unsigned char>(text[pos + 1]))) {
      c.bytes = 2;
      c.cells = 2;
      c.code = decode_pair(b, static_cast<unsigned char>(text[pos + 1]));
    }
    c.stray_lead = c.bytes == 1;  // shown as one blank cell
    return c;
  }
  if (b >= 0x21 && b <= 0x7E)
    c.code = b;  // 0x5C stays U+005C: the face draws it as the yen sign
  else if (b >= 0xA1 && b <= 0xDF)
    c.code = 0xFF61 + (b - 0xA1);  // half-width katakana
  return c;
}

int font_cell_width(int font_size) { return font_size == 32 ? 16 : 8; }
int font_cell_height(int font_size) { return font_size == 32 ? 33 : 16; }

const std::string& font_file() { return font().file; }

std::string locate_font_file(const std::string& cache_file) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return "";
  std::string file;
  try {
    FT_Done_Face(open_the_gothic(lib, cache_file, file));
  } catch (const PkError&) {
    file.clear();
  }
  FT_Done_FreeType(lib);
  return file;
}

const GlyphImage& glyph_image(char32_t code, int font_size, int wf, int hf, int cells) {
  FontState& f = font();
  if (font_size != 32) font_size = 16;
  uint64_t key = static_cast<uint64_t>(code) | static_cast<uint64_t>(font_size) << 32 |
                 static_cast<uint64_t>(wf & 0xFF) << 40 | static_cast<uint64_t>(hf & 0xFF) << 48 |
                 static_cast<uint64_t>(cells & 0xF) << 56;
  auto it = f.glyphs.find(key);
  if (it != f.glyphs.end()) return it->second;

  GlyphImage g;
  const int box_w = font_cell_width(font_size) * cells * wf;
  const int box_h = font_cell_height(font_size) * hf;
  const int ppem_w = font_size * wf, ppem_h = font_size * hf;
  if (f.set_w != ppem_w || f.set_h != ppem_h) {
    FT_Set_Pixel_Sizes(f.face, ppem_w, ppem_h);
    f.set_w = ppem_w;
    f.set_h = ppem_h;
  }
  if (code != 0 &&
      FT_Load_Char(f.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int ascender = static_cast<int>((f.face->size->metrics.ascender + 63) >> 6);
    const int baseline = std::clamp(ascender, 0, box_h);
    // Kept inside the box: a glyph that would stick out is moved in, then cut.
    int top = baseline - slot->bitmap_top;
    top = std::clamp(top, 0, std::max(0, box_h - static_cast<int>(bm.rows)));
    int left = std::clamp(slot->bitmap_left, 0, std::max(0, box_w - static_cast<int>(bm.width)));
    g.left = left;
    g.top = top;
    g.width = std::min(static_cast<int>(bm.width), box_w - left);
    g.height = std::min(static_cast<int>(bm.rows), box_h - top);
    g.width = std::max(g.width, 0);
    g.height = std::max(g.height, 0);
    g.on.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                      : row[x] >= 128;
        g.on[static_cast<size_t>(y) * g.width + x] = on;
      }
    }
  }
  return f.glyphs.emplace(key, std::move(g)).first->second;
}

void draw_glyph(Canvas& canvas, const Cp932Char& ch, int x, int y, int font_size, int wf, int hf,
                uint8_t colour) {
  if (ch.code == 0) return;
  const GlyphImage& g = glyph_image(ch.code, font_size, wf, hf, ch.cells);
  for (int gy = 0; gy < g.height; ++gy) {
    const int py = y + g.top + gy;
    if (py < 0 || py >= canvas.height) continue;
    const uint8_t* src = g.on.data() + static_cast<size_t>(gy) * g.width;
    uint8_t* dst = canvas.px.data() + static_cast<size_t>(py) * canvas.width;
    for (int gx = 0; gx < g.width; ++gx) {
      const int px = x + g.left + gx;
      if (src[gx] && px >= 0 && px < canvas.width) dst[px] = colour;
    }
  }
}

}  // namespace pk
