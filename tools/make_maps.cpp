// Draws the three maps of the prefecture quiz from the outlines in resources/maps/ and writes them
// as built-in pictures (.p16):
//   kena.p16  "KENA" 319 x 479, the whole country without borders, Okinawa in an inset at the
//             lower right
//   kene.p16  "KENE" 325 x 445, eastern Japan from Hokkaido's southern tip to the Chubu
//             prefectures, with borders
//   kenw.p16  "KENW" 380 x 439, western Japan from the Kinki prefectures to Kyushu, with borders,
//             Okinawa in an inset at the lower left
// Sea navy (2), land green (8), borders one pixel in the sea colour, inset frames dotted olive
// (12). The build runs this program again into its own folder; a test checks that the committed
// pictures are what it draws.
//
// Each picture has one projection, and each inset one of its own: longitude scaled by the cosine
// of a middle latitude, then turned and placed. They are fitted to the rows of the quiz that the
// unit takes as given: those capital marks lie within a few pixels of their capitals, and most of
// the land under those labels and marks is their own prefecture's (the quiz copies pieces of the
// pictures to fixed places of the window, so the rows fix the pictures, not an atlas). On the
// whole-country map the Okinawa inset is turned 28 degrees clockwise: only so do the given label
// and mark both fall on the island's land at a size the corner holds.
//
// Given a third folder it also writes, for the tests, what each pixel shows (NAME.ids: a header
// line "NAME width height", then one byte a pixel: 0 sea, 1 to 47 the land of that prefecture by
// its JIS number, 254 a border, 255 an inset frame) and where the capitals fall
// (capitals.txt: "NAME number x y" in picture pixels).
//
// Usage: make_maps SOURCE_FOLDER PICTURE_FOLDER [ID_FOLDER]
//        make_maps --propose SOURCE_FOLDER     label cells and stars most on their prefectures,
//                                              and capital marks, for the rows
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tools/generator_files.h"

namespace pk {
namespace {

constexpr int kSea = 2;           // navy
constexpr int kLand = 8;          // green
constexpr int kFrameColour = 12;  // olive
constexpr int kOkinawa = 47;
constexpr unsigned char kBorderId = 254;
constexpr unsigned char kFrameId = 255;

struct Lonlat {
  double lon = 0, lat = 0;
};
struct Prefecture {
  int number = 0;
  std::vector<std::vector<Lonlat>> rings;
};
struct Capital {
  int number = 0;
  Lonlat at;
};

// A local push of the picture: pixels near the point move by (dx, dy), less and less further
// away (a bell curve of the given radius), so that a small prefecture that would fall between the
// rows of label cells gets a cell of its own, or a narrow one widens under its star (two pushes
// apart about it).
struct Nudge {
  Lonlat at;
  double dx = 0, dy = 0;
  double radius = 0;  // pixels
};

// Longitude and latitude to picture pixels: x = east, y = south before the turn, then the nudges.
struct Projection {
  Lonlat reference;            // this point ...
  double x0 = 0, y0 = 0;       // ... falls on this pixel
  double scale = 0;            // pixels per degree of latitude
  double middle_latitude = 0;  // a degree of longitude is cos(this) of a degree of latitude
  double turn = 0;             // degrees, counter-clockwise on the picture
  // "= {}": without it GCC 12 at -O3 warns -Wmaybe-uninitialized on the tables' clean-up.
  std::vector<Nudge> nudges = {};

  void to_pixel(Lonlat p, double& x, double& y) const {
    linear(p, x, y);
    double mx = 0, my = 0;
    for (const Nudge& n : nudges) {
      double nx, ny;
      linear(n.at, nx, ny);
      const double d2 = (x - nx) * (x - nx) + (y - ny) * (y - ny);
      const double w = std::exp(-d2 / (2 * n.radius * n.radius));
      mx += n.dx * w;
      my += n.dy * w;
    }
    x += mx;
    y += my;
  }
  void linear(Lonlat p, double& x, double& y) const {
    const double u = (p.lon - reference.lon) * scale * std::cos(middle_latitude * kRadian);
    const double v = -(p.lat - reference.lat) * scale;
    const double c = std::cos(turn * kRadian), s = std::sin(turn * kRadian);
    x = x0 + c * u + s * v;
    y = y0 - s * u + c * v;
  }
  static constexpr double kRadian = std::numbers::pi / 180;
};

struct Rect {
  int x0, y0, x1, y1;  // inclusive
};

struct MapSpec {
  const char* name;
  const char* file;
  const char* what;
  int width, height;
  bool borders;
  Projection main_map;  // every prefecture but Okinawa
  Projection inset;     // Okinawa, inside the frame
  Rect frame;           // the inset's dotted frame
  // Islands drawn apart from where the main projection puts them: prefecture, pixels moved.
  struct Apart {
    int prefecture;
    double dx, dy;
  };
  std::vector<Apart> apart;
};

// The projections. KENE and KENW take the translation that fits their given capitals best
// (saitama, Tokyo and Yokohama; Tsu, Osaka and Yamaguchi) at the scale and turn that also let
// the rest of the area into the piece the quiz shows; KENA's scale lets the whole country from
// Hokkaido's east cape to Kyushu's west coast into its piece, with Sapporo where the regions
// block puts it.
const MapSpec kMaps[] = {
    {"KENA",
     "kena",
     "The whole country without borders, Okinawa in an inset at the lower right.",
     319,
     479,
     false,
     // Sapporo on the capital mark of the regions block.
     {{141.35, 43.06}, 232, 68, 22.8, 38, 0, {}},
     // Naha on its mark; turned so that the label and the star both lie on the island.
     {{127.68, 26.21}, 237, 393, 80, 26.3, -28, {}},
     {214, 342, 312, 418},
     {}},
    {"KENE",
     "kene",
     "Eastern Japan from Hokkaido's southern tip to the Chubu prefectures.",
     325,
     445,
     true,
     {{139.65, 35.86},
      0,
      0,
      50,
      37,
      4,
      {
          {{139.527, 35.673}, 1, -3, 8},    // Tokyo
          {{139.55, 35.85}, 0, -4, 6},      // Tokyo's border with Saitama, northward
          {{137.209, 36.627}, 2, 0, 25},    // Toyama
          {{136.630, 36.590}, -2, 1, 18},   // Ishikawa
          {{136.018, 35.724}, -5, -5, 12},  // Fukui
          {{139.64, 35.45}, 3, 0, 6},       // Yokohama
      }},
     {},
     {0, 0, -1, -1},
     {{1, 0, -16}}},
    {"KENW",
     "kenw",
     "Western Japan from the Kinki prefectures to Kyushu, Okinawa at the lower left.",
     380,
     439,
     true,
     {{135.52, 34.69},
      0,
      0,
      49,
      40,
      -0.5,
      {
          {{135.394, 35.320}, -1, 0, 18},  // Kyoto
          {{135.30, 34.65}, -3, 0, 8},     // Osaka, widened westward ...
          {{135.75, 34.60}, 3, 0, 8},      // ... and eastward about its capital
          {{136.02, 34.45}, 3, 0, 6},      // Nara's border with Mie, eastward
          {{132.521, 35.006}, 1, 2, 25},   // Shimane
          {{133.75, 35.40}, 0, -12, 20},   // Tottori, up into a row of label cells
          {{134.323, 33.921}, -3, 0, 18},  // Tokushima
          {{134.040, 34.340}, 2, -8, 8},   // Kagawa
          {{130.084, 33.312}, 7, 7, 18},   // Saga
          {{129.80, 32.95}, -12, 4, 12},   // Nagasaki's mainland, out of Saga's cell
          {{130.614, 31.571}, 0, 4, 25},   // Kagoshima
      }},
     // Naha on its mark.
     {{127.68, 26.21}, 46, 363, 48, 26.3, 0, {}},
     {31, 326, 86, 398},
     {}},
};

// The capitals the translation of a main projection is fitted to, and the pixels they go to.
struct Fit {
  const char* map;
  int number;
  double x, y;
};
const Fit kFits[] = {
    {"KENE", 11, 200, 331}, {"KENE", 13, 203, 343}, {"KENE", 14, 205, 357},
    {"KENW", 24, 321, 108}, {"KENW", 27, 281, 113}, {"KENW", 35, 131, 140},
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "make_maps: %s\n", why.c_str());
  std::exit(1);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Prefecture> read_outlines(const std::string& path) {
  std::vector<Prefecture> out;
  std::istringstream in(read_text(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "P") {
      Prefecture p;
      fields >> p.number;
      if (p.number != static_cast<int>(out.size()) + 1) fail("prefectures out of order");
      out.push_back(p);
    } else if (tag == "R" && !out.empty()) {
      std::vector<Lonlat> ring;
      Lonlat p;
      while (fields >> p.lon >> p.lat) ring.push_back(p);
      if (ring.size() < 3) fail("a ring of fewer than three points");
      out.back().rings.push_back(ring);
    } else {
      fail("unexpected line in " + path + ": " + line);
    }
  }
  if (out.size() != 47) fail("47 prefectures expected in " + path);
  return out;
}

std::vector<Capital> read_capitals(const std::string& path) {
  std::vector<Capital> out;
  std::istringstream in(read_text(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Capital c;
    if (!(fields >> c.number >> c.at.lon >> c.at.lat)) fail("bad capital line: " + line);
    out.push_back(c);
  }
  if (out.size() != 47) fail("47 capitals expected in " + path);
  return out;
}

// The translation that puts the fitted capitals nearest their pixels (least squares).
Projection fitted(const MapSpec& m, const std::vector<Capital>& capitals) {
  Projection p = m.main_map;
  double dx = 0, dy = 0;
  int n = 0;
  for (const Fit& f : kFits) {
    if (std::strcmp(f.map, m.name) != 0) continue;
    Projection at_zero = p;
    at_zero.x0 = at_zero.y0 = 0;
    double x, y;
    at_zero.to_pixel(capitals[f.number - 1].at, x, y);
    dx += f.x - x;
    dy += f.y - y;
    ++n;
  }
  if (n == 0) return p;
  Projection q = p;
  q.x0 = p.x0 + dx / n;
  q.y0 = p.y0 + dy / n;
  return q;
}

// The projection that draws one prefecture: the inset's for Okinawa, else the main one, moved for
// an island drawn apart.
Projection projection_of(const MapSpec& m, const Projection& main, int prefecture) {
  if (prefecture == kOkinawa) return m.inset;
  Projection p = main;
  for (const MapSpec::Apart& a : m.apart) {
    if (a.prefecture != prefecture) continue;
    p.x0 += a.dx;
    p.y0 += a.dy;
  }
  return p;
}

// One picture: colour codes and what each pixel shows.
struct Drawing {
  int width, height;
  std::vector<unsigned char> ids;  // 0 sea, 1-47 land, kBorderId, kFrameId
  unsigned char& at(int x, int y) { return ids[static_cast<size_t>(y) * width + x]; }
  unsigned char at(int x, int y) const { return ids[static_cast<size_t>(y) * width + x]; }
};

// Fills the pixels whose centres lie inside the prefecture's rings (even-odd), within the clip.
void fill_prefecture(Drawing& d, const Prefecture& p, const Projection& proj, const Rect& clip) {
  std::vector<std::vector<std::pair<double, double>>> rings;
  for (const auto& r : p.rings) {
    std::vector<std::pair<double, double>> px;
    for (const Lonlat& q : r) {
      double x, y;
      proj.to_pixel(q, x, y);
      px.push_back({x, y});
    }
    rings.push_back(std::move(px));
  }
  std::vector<double> cuts;
  for (int y = std::max(0, clip.y0); y <= std::min(d.height - 1, clip.y1); ++y) {
    const double cy = y + 0.5;
    cuts.clear();
    for (const auto& r : rings) {
      for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        const auto [xi, yi] = r[i];
        const auto [xj, yj] = r[j];
        if ((yi > cy) != (yj > cy)) cuts.push_back(xi + (cy - yi) * (xj - xi) / (yj - yi));
      }
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
      // Pixel x is inside when its centre x + 0.5 lies between the two cuts.
      const int from = std::max({0, clip.x0, static_cast<int>(std::ceil(cuts[k] - 0.5))});
      const int to =
          std::min({d.width - 1, clip.x1, static_cast<int>(std::ceil(cuts[k + 1] - 0.5)) - 1});
      for (int x = from; x <= to; ++x) {
        if (d.at(x, y) == 0) d.at(x, y) = static_cast<unsigned char>(p.number);
      }
    }
  }
}

bool is_land(unsigned char id) { return id >= 1 && id <= 47; }

Drawing draw(const MapSpec& m, const std::vector<Prefecture>& outlines,
             const std::vector<Capital>& capitals) {
  Drawing d{m.width, m.height, std::vector<unsigned char>(static_cast<size_t>(m.width) * m.height)};
  const Projection main = fitted(m, capitals);
  const bool has_inset = m.frame.x1 > m.frame.x0;
  const Rect everywhere{0, 0, m.width - 1, m.height - 1};
  const Rect inside_frame{m.frame.x0 + 1, m.frame.y0 + 1, m.frame.x1 - 1, m.frame.y1 - 1};
  for (const Prefecture& p : outlines) {
    if (p.number == kOkinawa) {
      if (has_inset) fill_prefecture(d, p, m.inset, inside_frame);
    } else {
      fill_prefecture(d, p, projection_of(m, main, p.number), everywhere);
    }
  }
  if (has_inset) {
    // Nothing of the main map inside the inset.
    for (int y = m.frame.y0; y <= m.frame.y1; ++y) {
      for (int x = m.frame.x0; x <= m.frame.x1; ++x) {
        if (d.at(x, y) != kOkinawa) d.at(x, y) = 0;
      }
    }
  }
  if (m.borders) {
    // One pixel on one side of every boundary between two prefectures.
    Drawing before = d;
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        const unsigned char id = before.at(x, y);
        if (!is_land(id)) continue;
        const bool right =
            x + 1 < m.width && is_land(before.at(x + 1, y)) && before.at(x + 1, y) != id;
        const bool below =
            y + 1 < m.height && is_land(before.at(x, y + 1)) && before.at(x, y + 1) != id;
        if (right || below) d.at(x, y) = kBorderId;
      }
    }
  }
  if (has_inset) {
    // The dotted frame: every other pixel along its four sides.
    const Rect& f = m.frame;
    for (int x = f.x0; x <= f.x1; ++x) {
      for (int y : {f.y0, f.y1}) {
        if ((x + y) % 2 == 0) d.at(x, y) = kFrameId;
      }
    }
    for (int y = f.y0; y <= f.y1; ++y) {
      for (int x : {f.x0, f.x1}) {
        if ((x + y) % 2 == 0) d.at(x, y) = kFrameId;
      }
    }
  }
  return d;
}

int colour_of(unsigned char id) {
  if (is_land(id)) return kLand;
  if (id == kFrameId) return kFrameColour;
  return kSea;
}

std::string p16_text(const MapSpec& m, const Drawing& d) {
  std::string s = "# " + std::string(m.what) +
                  "\n# Drawn by tools/make_maps from resources/maps/prefectures.txt; run it to "
                  "draw again, do not edit.\n";
  s += std::string(m.name) + " " + std::to_string(m.width) + " " + std::to_string(m.height) + "\n";
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) s += "0123456789abcdef"[colour_of(d.at(x, y))];
    s += '\n';
  }
  return s;
}

std::string ids_bytes(const MapSpec& m, const Drawing& d) {
  std::string s =
      std::string(m.name) + " " + std::to_string(m.width) + " " + std::to_string(m.height) + "\n";
  s.append(d.ids.begin(), d.ids.end());
  return s;
}

std::string capitals_text(const std::vector<Capital>& capitals) {
  std::string s;
  char line[96];
  for (const MapSpec& m : kMaps) {
    const Projection main = fitted(m, capitals);
    const bool has_inset = m.frame.x1 > m.frame.x0;
    for (const Capital& c : capitals) {
      if (c.number == kOkinawa && !has_inset) continue;
      double x, y;
      projection_of(m, main, c.number).to_pixel(c.at, x, y);
      if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
      std::snprintf(line, sizeof line, "%s %d %.2f %.2f\n", m.name, c.number, x, y);
      s += line;
    }
  }
  return s;
}

// ---- proposals: label cells and marks that fit, for whoever writes the quiz's rows ----

// How the quiz copies a picture into the window: bitmap point = window point - (dx, dy).
struct Placement {
  const char* name;
  const char* map;
  int piece_x, piece_y, width, height, dx, dy;
};
const Placement kPlacements[] = {
    {"whole country", "KENA", 4, 10, 310, 460, 276, 30},
    {"east", "KENE", 30, 10, 280, 440, 300, 23},
    {"Kinki for numbers", "KENW", 30, 10, 310, 390, 280, 23},
    {"Kinki", "KENW", 60, 10, 300, 390, 270, 23},
    {"west", "KENW", 30, 10, 310, 390, -20, 23},
};

// The regions of the regions block by their prefectures' JIS numbers.
struct Region {
  const char* name;
  int first, last;
};
const Region kRegions[] = {{"Hokkaido", 1, 1},  {"Tohoku", 2, 7},   {"Chubu", 15, 23},
                           {"Kanto", 8, 14},    {"Kinki", 24, 30},  {"Chugoku", 31, 35},
                           {"Shikoku", 36, 39}, {"Kyushu", 40, 46}, {"Okinawa", 47, 47}};

// Pixels from each pixel to the nearest pixel that shows something else (8-neighbour steps).
std::vector<int> margins(const Drawing& d) {
  std::vector<int> dist(d.ids.size(), -1);
  std::deque<int> queue;
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      const unsigned char id = d.at(x, y);
      bool edge = x == 0 || y == 0 || x + 1 == d.width || y + 1 == d.height;
      if (!edge) {
        edge = d.at(x - 1, y) != id || d.at(x + 1, y) != id || d.at(x, y - 1) != id ||
               d.at(x, y + 1) != id;
      }
      if (edge) {
        dist[static_cast<size_t>(y) * d.width + x] = 0;
        queue.push_back(y * d.width + x);
      }
    }
  }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % d.width, y = i / d.width;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= d.width || ny >= d.height) continue;
        const int j = ny * d.width + nx;
        if (dist[j] < 0) {
          dist[j] = dist[i] + 1;
          queue.push_back(j);
        }
      }
    }
  }
  return dist;
}

void propose(const std::vector<Prefecture>& outlines, const std::vector<Capital>& capitals) {
  for (const Placement& pl : kPlacements) {
    const MapSpec* m = nullptr;
    for (const MapSpec& s : kMaps) {
      if (std::strcmp(s.name, pl.map) == 0) m = &s;
    }
    const Drawing d = draw(*m, outlines, capitals);
    const std::vector<int> margin = margins(d);
    const Projection main = fitted(*m, capitals);
    std::printf("== %s (%s): window = bitmap + (%d, %d)\n", pl.name, pl.map, pl.dx, pl.dy);
    const bool regions = std::strcmp(pl.map, "KENA") == 0;
    const int groups = regions ? 9 : 47;
    for (int g = 0; g < groups; ++g) {
      const int first = regions ? kRegions[g].first : g + 1;
      const int last = regions ? kRegions[g].last : g + 1;
      auto belongs = [&](int x, int y) {
        const unsigned char id = d.at(x, y);
        return id >= first && id <= last;
      };
      auto shown = [&](int x, int y) {
        return x >= pl.piece_x && y >= pl.piece_y && x < pl.piece_x + pl.width &&
               y < pl.piece_y + pl.height && x < m->width && y < m->height && x + pl.dx < 640 &&
               y + pl.dy < 480;
      };
      // Shares of a picture box: its pixels on the area, and on the neighbour most of the rest of
      // it lies on (a whole region in the regions block); boxes the piece does not show wholly
      // have none.
      struct Share {
        int own = -1, neighbour = 0;
      };
      auto group_of = [&](int id) {
        if (!regions) return id;
        for (int k = 0; k < 9; ++k) {
          if (id >= kRegions[k].first && id <= kRegions[k].last) return k + 1;
        }
        return 0;
      };
      auto share_of = [&](int x0, int y0, int w, int h) {
        Share s;
        if (!shown(x0, y0) || !shown(x0 + w - 1, y0 + h - 1)) return s;
        int counts[48] = {};
        for (int y = y0; y < y0 + h; ++y) {
          for (int x = x0; x < x0 + w; ++x) {
            if (is_land(d.at(x, y))) ++counts[group_of(d.at(x, y))];
          }
        }
        s.own = 0;
        for (int k = 1; k <= 47; ++k) {
          if (regions ? k == g + 1 : k == first) {
            s.own = counts[k];
          } else {
            s.neighbour = std::max(s.neighbour, counts[k]);
          }
        }
        return s;
      };
      auto better = [](const Share& a, const Share& b) {
        return a.own - a.neighbour > b.own - b.neighbour;
      };
      // The best star: the body (24 x 24 pixels from 4, 4) most on the area.
      Share best;
      int bx = 0, by = 0;
      for (int y = 0; y + 24 <= d.height; ++y) {
        for (int x = 0; x + 24 <= d.width; ++x) {
          if (!belongs(x + 12, y + 12)) continue;
          const Share s = share_of(x, y, 24, 24);
          if (s.own >= 0 && (best.own < 0 || better(s, best))) best = s, bx = x, by = y;
        }
      }
      if (best.own < 0) continue;
      std::string name = regions ? kRegions[g].name : "prefecture " + std::to_string(first);
      std::printf("%-16s star (%d, %d) %d%% own, %d%% neighbour;", name.c_str(), bx + pl.dx - 4,
                  by + pl.dy - 4, best.own * 100 / 576, best.neighbour * 100 / 576);
      // The labels: whole cells most on the area.
      std::vector<std::pair<Share, std::string>> cells;
      for (int r = 1; r <= 12; ++r) {
        for (int c = 0; c <= 38; ++c) {
          const Share s = share_of(16 * c - pl.dx, 33 * r - pl.dy, 32, 33);
          if (s.own <= 0) continue;
          cells.push_back({s, std::to_string(c) + "," + std::to_string(r)});
        }
      }
      std::sort(cells.begin(), cells.end(),
                [&](const auto& a, const auto& b) { return better(a.first, b.first); });
      std::printf(" labels");
      for (size_t k = 0; k < cells.size() && k < 4; ++k) {
        std::printf(" (%s %d%%/%d%%)", cells[k].second.c_str(), cells[k].first.own * 100 / 1056,
                    cells[k].first.neighbour * 100 / 1056);
      }
      // The capital mark: its centre on the capital's land, within two pixels of its point.
      const int number = regions ? 0 : first;
      if (number) {
        const Capital& c = capitals[number - 1];
        double x, y;
        projection_of(*m, main, number).to_pixel(c.at, x, y);
        int best_margin = -1, cx = 0, cy = 0;
        for (int j = static_cast<int>(y) - 2; j <= static_cast<int>(y) + 2; ++j) {
          for (int i = static_cast<int>(x) - 2; i <= static_cast<int>(x) + 2; ++i) {
            if (i < 0 || j < 0 || i >= d.width || j >= d.height || !belongs(i, j)) continue;
            if (std::hypot(i + 0.5 - x, j + 0.5 - y) > 2.5) continue;
            const int mg = margin[static_cast<size_t>(j) * d.width + i];
            if (mg > best_margin) best_margin = mg, cx = i, cy = j;
          }
        }
        if (best_margin < 0) {
          std::printf("; capital at (%.1f, %.1f) OFF", x + pl.dx, y + pl.dy);
        } else {
          std::printf("; capital (%d, %d) margin %d", cx + pl.dx - 16, cy + pl.dy - 16,
                      best_margin);
        }
      }
      std::printf("\n");
    }
  }
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--propose") == 0) {
    const std::string source = argv[2];
    pk::propose(pk::read_outlines(source + "/prefectures.txt"),
                pk::read_capitals(source + "/capitals.txt"));
    return 0;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: make_maps SOURCE_FOLDER PICTURE_FOLDER [ID_FOLDER]\n"
                 "       make_maps --propose SOURCE_FOLDER\n");
    return 2;
  }
  const std::string source = argv[1], pictures = argv[2];
  const auto outlines = pk::read_outlines(source + "/prefectures.txt");
  const auto capitals = pk::read_capitals(source + "/capitals.txt");
  bool ok = pk::make_output_folder(pictures);
  for (const pk::MapSpec& m : pk::kMaps) {
    const pk::Drawing d = pk::draw(m, outlines, capitals);
    ok = ok && pk::write_whole_file(pictures + "/" + m.file + ".p16", pk::p16_text(m, d));
    if (argc == 4) {
      ok = ok && pk::make_output_folder(argv[3]) &&
           pk::write_whole_file(std::string(argv[3]) + "/" + m.file + ".ids", pk::ids_bytes(m, d));
    }
  }
  if (argc == 4) {
    ok = ok &&
         pk::write_whole_file(std::string(argv[3]) + "/capitals.txt", pk::capitals_text(capitals));
  }
  if (!ok) {
    std::fprintf(stderr, "make_maps: cannot write under %s: %s\n", pictures.c_str(),
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
