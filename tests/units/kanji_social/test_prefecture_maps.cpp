// The three maps of the prefecture quiz KEN5 and the 112 rows that point into them: the pictures
// the build compiles in are what tools/make_maps draws, the capitals lie in their prefectures, and
// every label cell, star and double circle lies where the quiz's rules put it once the pictures
// are copied to the places the quiz copies them to. A star's body is measured against what each
// pixel shows: most of the land under it must be the main land of its own prefecture (or region),
// not a neighbour's and not an outlying island. A label is measured where its digit draws ink,
// for every digit that can stand there: enough of that ink on its own main land, more than on any
// neighbour, and not mostly at sea.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/font.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "tests/host_files.h"
#include "units/kanji_social/prefecture_rows.h"

namespace pk {
namespace {

const char* const kMapFiles[] = {"kena", "kene", "kenw"};
const char* const kMapNames[] = {"KENA", "KENE", "KENW"};
constexpr int kSizes[3][2] = {{319, 479}, {325, 445}, {380, 439}};
constexpr int kBorder = 254, kFrame = 255;

// What each pixel of a map shows, as the generator wrote it beside the pictures it drew.
struct Ids {
  int width = 0, height = 0;
  std::string px;
  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return static_cast<unsigned char>(px[static_cast<size_t>(y) * width + x]);
  }
};

const Ids& ids(int map) {
  static const std::vector<Ids> all = [] {
    std::vector<Ids> v;
    for (const char* f : kMapFiles) {
      const std::string bytes = read_host_file(std::string(PK_DRAWN_MAPS) + "/" + f + ".ids");
      Ids d;
      const size_t eol = bytes.find('\n');
      std::istringstream head(bytes.substr(0, eol));
      std::string name;
      head >> name >> d.width >> d.height;
      d.px = bytes.substr(eol + 1);
      v.push_back(d);
    }
    return v;
  }();
  return all[map];
}

// Where the capitals fall on each map, in picture pixels.
struct Point {
  double x = 0, y = 0;
};
const std::map<std::pair<int, int>, Point>& capital_points() {
  static const auto all = [] {
    std::map<std::pair<int, int>, Point> m;
    std::istringstream in(read_host_file(std::string(PK_DRAWN_MAPS) + "/capitals.txt"));
    std::string name;
    int number;
    Point p;
    while (in >> name >> number >> p.x >> p.y) {
      for (int i = 0; i < 3; ++i) {
        if (name == kMapNames[i]) m[{i, number}] = p;
      }
    }
    return m;
  }();
  return all;
}

TEST(PrefectureMaps, CommittedPicturesAreWhatTheGeneratorDraws) {
  // After a change to the outlines, the capitals or the drawing, run make_maps on resources/maps
  // and commit what it writes.
  for (const char* f : kMapFiles) {
    SCOPED_TRACE(f);
    const std::string committed = read_host_file(std::string(PK_SOURCE_MAPS) + "/" + f + ".p16");
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(committed, read_host_file(std::string(PK_DRAWN_MAPS) + "/" + f + ".p16"));
  }
}

TEST(PrefectureMaps, PicturesAreNavySeaGreenLandOliveFrames) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kMapNames[i]);
    const Picture* p = find_picture(i == 0 ? "KenA" : i == 1 ? "kene" : "KENW");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->width, kSizes[i][0]);
    ASSERT_EQ(p->height, kSizes[i][1]);
    const Ids& d = ids(i);
    ASSERT_EQ(d.width, p->width);
    ASSERT_EQ(d.height, p->height);
    int borders = 0, frames = 0, land = 0;
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        const int id = d.at(x, y), colour = p->px[static_cast<size_t>(y) * p->width + x];
        const int expected = id >= 1 && id <= 47 ? 8 : id == kFrame ? 12 : 2;
        ASSERT_TRUE(id <= 47 || id == kBorder || id == kFrame) << x << ", " << y;
        ASSERT_EQ(colour, expected) << x << ", " << y;
        borders += id == kBorder;
        frames += id == kFrame;
        land += colour == 8;
      }
    }
    EXPECT_EQ(borders > 0, i != 0) << "borders on the east and west maps only";
    EXPECT_EQ(frames > 0, i != 1) << "an Okinawa inset on the whole-country and west maps";
    EXPECT_GT(land, p->width * p->height / 12);
  }
}

TEST(PrefectureMaps, OkinawaStandsInItsInsetInTheRightCorner) {
  // The whole country's inset at the lower right, the west map's at the lower left; Okinawa is
  // drawn inside the frame and nowhere else.
  struct Corner {
    int map;
    bool right;
  };
  for (const Corner c : {Corner{0, true}, Corner{2, false}}) {
    SCOPED_TRACE(kMapNames[c.map]);
    const Ids& d = ids(c.map);
    int left = d.width, right = -1, top = d.height, bottom = -1;
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        if (d.at(x, y) != kFrame) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(top, d.height / 2);
    EXPECT_EQ(c.right, left > d.width / 2);
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) {
        const bool inside = x > left && x < right && y > top && y < bottom;
        if (d.at(x, y) == 47) {
          ASSERT_TRUE(inside) << x << ", " << y;
        }
        if (inside) {
          ASSERT_TRUE(d.at(x, y) == 47 || d.at(x, y) == 0) << x << ", " << y;
        }
      }
    }
  }
}

// ---- the outlines and the capitals ----

struct Outline {
  std::string name;  // cp932
  std::vector<std::vector<std::pair<double, double>>> rings;
};

std::vector<Outline> outlines() {
  std::vector<Outline> out;
  std::istringstream in(read_host_file(std::string(PK_SOURCE_MAPS) + "/prefectures.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string tag;
    f >> tag;
    if (tag == "P") {
      Outline o;
      int number;
      f >> number >> o.name;
      o.name = utf8_to_cp932(o.name);
      out.push_back(o);
    } else if (tag == "R") {
      std::vector<std::pair<double, double>> ring;
      double lon, lat;
      while (f >> lon >> lat) ring.push_back({lon, lat});
      out.back().rings.push_back(ring);
    }
  }
  return out;
}

bool inside(const Outline& o, double lon, double lat) {
  bool in = false;
  for (const auto& r : o.rings) {
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
      const auto [xi, yi] = r[i];
      const auto [xj, yj] = r[j];
      if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi) in = !in;
    }
  }
  return in;
}

TEST(PrefectureMaps, EveryCapitalLiesInsideItsOwnPrefectureAndNoOther) {
  const std::vector<Outline> prefs = outlines();
  ASSERT_EQ(prefs.size(), 47u);
  std::istringstream in(read_host_file(std::string(PK_SOURCE_MAPS) + "/capitals.txt"));
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    int number;
    double lon, lat;
    ASSERT_TRUE(f >> number >> lon >> lat) << line;
    SCOPED_TRACE(line);
    ASSERT_EQ(number, ++count);
    for (int p = 1; p <= 47; ++p) {
      EXPECT_EQ(inside(prefs[p - 1], lon, lat), p == number) << "prefecture " << p;
    }
  }
  EXPECT_EQ(count, 47);
}

// ---- the rows against the maps ----

// How the quiz copies a map into the window.
struct Placement {
  const char* what;
  int map;
  int piece_x, piece_y, width, height, window_x, window_y;

  // The picture pixel under a window pixel: -1 when the copied piece does not cover it.
  int id_at(int wx, int wy) const {
    const int x = wx - window_x + piece_x, y = wy - window_y + piece_y;
    if (wx < window_x || wy < window_y || wx >= window_x + width || wy >= window_y + height ||
        wx >= 640 || wy >= 480) {
      return -1;
    }
    return ids(map).at(x, y);
  }
  Point picture_point(double wx, double wy) const {
    return {wx - window_x + piece_x, wy - window_y + piece_y};
  }
};
const Placement kWholeCountry{"whole country", 0, 4, 10, 310, 460, 280, 40};
const Placement kEast{"east", 1, 30, 10, 280, 440, 330, 33};
const Placement kKinkiForNumbers{"Kinki for numbers", 2, 30, 10, 310, 390, 310, 33};
const Placement kKinki{"Kinki", 2, 60, 10, 300, 390, 330, 33};
const Placement kWest{"west", 2, 30, 10, 310, 390, 10, 33};

// The placement of set `sel` (1 to 32).
const Placement& placement_of(int sel) {
  const int row = (sel - 1) / 4 + 1, level = (sel - 1) % 4 + 1;
  const int area = level + (row % 2 == 0 ? 4 : 0);
  if (area == 1) return kWholeCountry;
  if (area <= 4) return kEast;
  if (area == 5) return sel == 5 ? kKinkiForNumbers : kKinki;
  return kWest;
}
// The set of an area in a menu row: rows 1 and 2 the number-on-map exercise, 3 and 4 the star,
// 5 and 6 the capital list.
int set_of(int area, int first_row) {
  return area <= 4 ? 4 * (first_row - 1) + area : 4 * first_row + area - 4;
}

// Which prefectures a row means: the regions block's rows a region each, the other blocks' rows
// one prefecture each, in JIS order; and whose capital its capital is.
struct Meaning {
  int first, last, capital;
};
Meaning meaning(int area, int row) {
  static const Meaning kRegions[] = {{1, 1, 1},    {2, 7, 4},    {15, 23, 23},
                                     {8, 14, 13},  {24, 30, 27}, {31, 35, 34},
                                     {36, 39, 38}, {40, 46, 40}, {47, 47, 47}};
  static const int kFirst[] = {0, 0, 1, 8, 15, 24, 31, 36, 40};
  if (area == 1) return kRegions[row - 1];
  const int p = kFirst[area] + row - 1;
  return {p, p, p};
}

// The land end of the strokes that join a label in the sea to its land (by area and row).
struct Stroke {
  int area, row;
  int land_x, land_y, label_x, label_y;
};
const Stroke kStrokes[] = {
    {2, 1, 530, 40, 560, 50},    // set 2: the arrow to Hokkaido
    {3, 4, 488, 346, 456, 345},  // set 3: Saitama
    {3, 6, 488, 362, 460, 372},  //        Tokyo
    {3, 7, 490, 380, 515, 412},  //        Kanagawa
    {5, 4, 565, 131, 535, 146},  // set 5: Osaka
};
const Stroke* stroke_of(int area, int row) {
  for (const Stroke& s : kStrokes) {
    if (s.area == area && s.row == row) return &s;
  }
  return nullptr;
}

constexpr double kCapitalReach = 4.0;  // pixels from a capital's point to its mark's centre

// The main land of what a row means on a map: the largest piece its pixels make (8-neighbour
// steps), so that a label or star on an outlying island does not count as on it.
const std::vector<bool>& main_land(int map, const Meaning& m) {
  static std::map<std::tuple<int, int, int>, std::vector<bool>> cache;
  std::vector<bool>& mask = cache[{map, m.first, m.last}];
  if (!mask.empty()) return mask;
  const Ids& d = ids(map);
  const auto ours = [&](int x, int y) { return d.at(x, y) >= m.first && d.at(x, y) <= m.last; };
  std::vector<int> piece(static_cast<size_t>(d.width) * d.height, -1);
  std::vector<int> sizes;
  for (int y0 = 0; y0 < d.height; ++y0) {
    for (int x0 = 0; x0 < d.width; ++x0) {
      if (!ours(x0, y0) || piece[static_cast<size_t>(y0) * d.width + x0] >= 0) continue;
      const int n = static_cast<int>(sizes.size());
      sizes.push_back(0);
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      piece[static_cast<size_t>(y0) * d.width + x0] = n;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++sizes[n];
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (!ours(nx, ny) || piece[static_cast<size_t>(ny) * d.width + nx] >= 0) continue;
            piece[static_cast<size_t>(ny) * d.width + nx] = n;
            todo.push_back({nx, ny});
          }
        }
      }
    }
  }
  const int largest =
      static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  mask.resize(piece.size());
  for (size_t i = 0; i < piece.size(); ++i) mask[i] = piece[i] == largest;
  return mask;
}

// How a window box falls on the map: on the main land the row means, on any land, and on the
// neighbour most of the rest lies on (regions count as one land each in the regions block).
struct Share {
  int own = 0, land = 0, total = 0;
  int neighbour = 0, neighbour_id = 0;
};
Share share_in(const Placement& p, int x0, int y0, int width, int height, const Meaning& m,
               int area) {
  static const int kRegionOf[48] = {0, 1, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 3,
                                    3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 6,
                                    6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 9};
  const std::vector<bool>& main = main_land(p.map, m);
  const int w = ids(p.map).width;
  Share s;
  std::map<int, int> others;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      ++s.total;
      const int id = p.id_at(x, y);
      if (id < 1 || id > 47) continue;
      ++s.land;
      const Point at = p.picture_point(x, y);
      if (id >= m.first && id <= m.last) {
        if (main[static_cast<size_t>(at.y) * w + static_cast<size_t>(at.x)]) ++s.own;
      } else {
        ++others[area == 1 ? kRegionOf[id] : id];
      }
    }
  }
  for (const auto& [id, n] : others) {
    if (n > s.neighbour) s.neighbour = n, s.neighbour_id = id;
  }
  return s;
}
// A star's body, the 24 x 24 pixels its points and centre fill.
constexpr int kStarInset = 4, kStarBody = 24;

// How the ink of a label's digit falls on the map: the pixels the glyph draws, its box's top-left
// at the window pixel (x0, y0).
Share ink_share(const Placement& p, int x0, int y0, const std::string& digit, const Meaning& m,
                int area) {
  const Cp932Char ch = next_cp932_char(digit, 0);
  const GlyphImage& g = glyph_image(ch.code, 32, 1, 1, ch.cells);
  Share whole;
  std::map<int, int> others;
  for (int gy = 0; gy < g.height; ++gy) {
    for (int gx = 0; gx < g.width; ++gx) {
      if (!g.on[static_cast<size_t>(gy) * g.width + gx]) continue;
      const Share px = share_in(p, x0 + g.left + gx, y0 + g.top + gy, 1, 1, m, area);
      whole.own += px.own, whole.land += px.land, whole.total += px.total;
      if (px.neighbour > 0) ++others[px.neighbour_id];
    }
  }
  for (const auto& [id, n] : others) {
    if (n > whole.neighbour) whole.neighbour = n, whole.neighbour_id = id;
  }
  return whole;
}

// Where a label's digit must fall: at least kLeastOwnInk of its ink on the main land its label
// means, more of it there than on any neighbour, and at most kMostSeaInk at sea. Any digit of the
// block may stand in a label's cell, so each one is measured.
constexpr int kLeastOwnInk = 10, kMostSeaInk = 80;  // per cent of the digit's ink
// The labels no free cell can give that, each held to what its cell gives (the least own share and
// a bound on a neighbour's, per cent of each digit's ink) rather than the rule loosened for all.
struct NarrowLabel {
  int area, row;
  int least_own, neighbour_below;
  const char* why;
};
const NarrowLabel kNarrowLabels[] = {
    {4, 4, 30, 33,
     "Fukui is a thin strip on this map: at 21, 11 its 5 has 31 % of its ink on Fukui and 32 % on "
     "Shiga, and no free cell does better"},
    {8, 3, 11, 1,
     "Nagasaki's mainland is a thin coast on this map: 79-88 % of any digit at 1, 6 is sea, and no "
     "free cell does better"},
};
const NarrowLabel* narrow_label(int area, int row) {
  for (const NarrowLabel& n : kNarrowLabels) {
    if (n.area == area && n.row == row) return &n;
  }
  return nullptr;
}

TEST(PrefectureMaps, EveryRowOfTheQuizLiesWhereTheRulesPutIt) {
  const std::vector<Outline> prefs = outlines();
  const std::string names[] = {"北 海 道", "東北地方", "中部地方", "関東地方", "近畿地方",
                               "中国地方", "四国地方", "九州地方", "沖    縄"};
  const int kRows[] = {0, 9, 7, 7, 9, 7, 5, 4, 8};
  int checked = 0;
  // Every star measured, and every digit of every label, for the smallest shares.
  std::vector<std::pair<double, std::string>> measured, labels_measured;
  const auto expect_share = [&](const Share& s, const std::string& what) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s: %d%% of the land under it, %d%% of it (neighbour %d: %d%%)", what.c_str(),
                  100 * s.own / std::max(1, s.land), 100 * s.own / s.total, s.neighbour_id,
                  100 * s.neighbour / s.total);
    measured.push_back({static_cast<double>(s.own) / std::max(1, s.land), line});
    // Most of the land under it is the main land it means, so more than any neighbour's.
    EXPECT_GT(2 * s.own, s.land) << line;
  };
  for (int area = 1; area <= kPrefectureAreas; ++area) {
    const auto area_form = prefecture_block(area, PrefectureForm::Area);
    const auto capital_form = prefecture_block(area, PrefectureForm::Capital);
    ASSERT_EQ(static_cast<int>(area_form.size()), kRows[area]);
    ASSERT_EQ(capital_form.size(), area_form.size());
    const Placement& labels = placement_of(set_of(area, 1));
    const Placement& stars = placement_of(set_of(area, 3));
    const Placement& circles = placement_of(set_of(area, 5));
    for (size_t i = 0; i < area_form.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      const PrefectureRow& a = area_form[i];
      const PrefectureRow& c = capital_form[i];
      const Meaning m = meaning(area, row);
      auto belongs = [&](int id) { return id >= m.first && id <= m.last; };
      SCOPED_TRACE("area " + std::to_string(area) + " row " + std::to_string(row) + " " +
                   cp932_to_utf8(a.name));
      // The two forms hold the same row but for the marks (the regions pad two names apart).
      EXPECT_EQ(a.label, c.label);
      EXPECT_EQ(a.label, std::string("１２３４５６７８９").substr(2 * i, 2));
      EXPECT_EQ(a.label_column, c.label_column);
      EXPECT_EQ(a.label_row, c.label_row);
      EXPECT_EQ(a.capital, c.capital);
      EXPECT_LE(text_length(a.name), 8);
      EXPECT_LE(text_length(a.capital), 10);
      if (area == 1) {
        EXPECT_EQ(a.name, names[i]);
      } else {
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.name, prefs[m.first - 1].name);
      }

      // The label: its cell's centre on the land, or the stroke's land end.
      EXPECT_GE(a.label_row, 0);
      EXPECT_LE(a.label_row, 12);
      EXPECT_GE(a.label_column, 0);
      EXPECT_LE(a.label_column, 38);
      const int lx = 16 * a.label_column, ly = 33 * a.label_row;
      if (const Stroke* s = stroke_of(area, row)) {
        EXPECT_TRUE(belongs(labels.id_at(s->land_x, s->land_y))) << "the stroke's land end";
        EXPECT_TRUE(s->label_x >= lx && s->label_x < lx + 32 && s->label_y >= ly &&
                    s->label_y < ly + 33)
            << "the stroke starts at the label";
      } else {
        // Any digit of the block may stand in the cell: each one's ink is measured, and the
        // label's least share kept for the closing note.
        std::pair<double, std::string> least{2, ""};
        for (size_t d = 0; d < area_form.size(); ++d) {
          const std::string digit = std::string("１２３４５６７８９").substr(2 * d, 2);
          const Share s = ink_share(labels, lx, ly, digit, m, area);
          char line[200];
          std::snprintf(line, sizeof line,
                        "area %d row %d label cell %d, %d, digit %s: %d%% of its ink on its own "
                        "land (neighbour %d: %d%%, sea %d%%)",
                        area, row, a.label_column, a.label_row, cp932_to_utf8(digit).c_str(),
                        100 * s.own / s.total, s.neighbour_id, 100 * s.neighbour / s.total,
                        100 * (s.total - s.land) / s.total);
          least = std::min(least, {static_cast<double>(s.own) / s.total, line});
          if (const NarrowLabel* narrow = narrow_label(area, row)) {
            EXPECT_GE(100 * s.own, narrow->least_own * s.total) << line << "; " << narrow->why;
            EXPECT_LT(100 * s.neighbour, narrow->neighbour_below * s.total)
                << line << "; " << narrow->why;
          } else {
            EXPECT_GE(100 * s.own, kLeastOwnInk * s.total) << line;
            EXPECT_GT(s.own, s.neighbour) << line;
            EXPECT_LE(100 * (s.total - s.land), kMostSeaInk * s.total) << line;
          }
        }
        labels_measured.push_back(least);
      }

      // The star's body on the land.
      expect_share(share_in(stars, a.mark_x + kStarInset, a.mark_y + kStarInset, kStarBody,
                            kStarBody, m, area),
                   "area " + std::to_string(area) + " row " + std::to_string(row) + " star " +
                       std::to_string(a.mark_x) + ", " + std::to_string(a.mark_y));

      // The double circle's centre on the capital's land, within reach of the capital; Hokkaido
      // on the east map shows only its southern tip, far from Sapporo: there on its land.
      const int cx = c.mark_x + 16, cy = c.mark_y + 16;
      EXPECT_EQ(circles.id_at(cx, cy), m.capital)
          << "double circle at " << c.mark_x << ", " << c.mark_y << " in the " << circles.what
          << " placement";
      if (!(area == 2 && row == 1)) {
        const auto it = capital_points().find({circles.map, m.capital});
        ASSERT_NE(it, capital_points().end());
        const Point p = circles.picture_point(cx, cy);
        EXPECT_LE(std::hypot(p.x - it->second.x, p.y - it->second.y), kCapitalReach)
            << "the capital falls at " << it->second.x << ", " << it->second.y;
      }
      ++checked;
    }
    // No two labels of a block share a cell.
    for (size_t i = 0; i < area_form.size(); ++i) {
      for (size_t j = i + 1; j < area_form.size(); ++j) {
        const auto& p = area_form[i];
        const auto& q = area_form[j];
        EXPECT_FALSE(p.label_row == q.label_row && std::abs(p.label_column - q.label_column) < 2)
            << "labels " << i + 1 << " and " << j + 1 << " of area " << area << " overlap";
      }
    }
  }
  EXPECT_EQ(checked, 56);  // 56 rows in two forms: the 112 rows of the quiz
  std::sort(measured.begin(), measured.end());
  std::printf("The five smallest shares of their own land under a star:\n");
  for (size_t i = 0; i < measured.size() && i < 5; ++i)
    std::printf("  %s\n", measured[i].second.c_str());
  std::sort(labels_measured.begin(), labels_measured.end());
  std::printf("The five smallest shares of a label's ink on its own land:\n");
  for (size_t i = 0; i < labels_measured.size() && i < 5; ++i)
    std::printf("  %s\n", labels_measured[i].second.c_str());
}

// The text cells a set writes into while its map is on the screen: [column, column + width) of
// a row. Lists stay for the whole set while the map is copied again for every question, so the
// copied piece must not cover them; the rest may stand over the map's sea but not its land.
struct Cells {
  int column, row, width;
  bool list;
};

std::vector<Cells> cells_of(int sel, const std::vector<PrefectureRow>& rows) {
  const int row = (sel - 1) / 4 + 1, n = static_cast<int>(rows.size());
  int names = 0, capitals = 0;
  for (const PrefectureRow& r : rows) {
    names = std::max(names, text_length(r.name));
    capitals = std::max(capitals, text_length(r.capital));
  }
  std::vector<Cells> out;
  auto add = [&](int c, int r, int w, bool list) { out.push_back({c, r, w, list}); };
  if (row <= 2) {
    // " 1:", the name and "は" (the blanks after it draw nothing), and the answer field.
    const int column = sel <= 5 ? 0 : 22, answer = sel <= 4 ? 15 : sel == 5 ? 14 : 36;
    for (int q = 1; q <= n; ++q) {
      add(column, q, 3 + names + 2, false);
      add(answer, q, 1, false);
    }
  } else if (row <= 4 || row >= 7) {
    // The names with their numbers at column L + 7, in rows 7 and 8 the capitals at L + 10.
    const int list = (sel >= 14 && sel <= 16) ? 22 : sel >= 30 ? 20 : 0;
    for (int m = 1; m <= n; ++m) add(list, 2 + m, row >= 7 ? 10 + capitals : 10, true);
    add(list, 1, 20, false);  // the two rows blanked for every question
    add(list, 2, 20, false);
  } else {
    // The heading, the numbered capitals, the question row blanked for every question.
    const int list = sel >= 22 ? 22 : 0;
    add(list, 1, 12, true);
    for (int m = 1; m <= n; ++m) add(list, 2 + m, 3 + capitals, true);
    add(list, 2, 16, false);
    add(list, 2, 3 + names + 2, false);
    static const int kColumns[] = {16, 12, 14, 15, 14, 34, 34, 35};
    add(kColumns[sel - 17], 2, 1, false);
  }
  return out;
}

TEST(PrefectureMaps, NoMapPieceReachesIntoTheListsAndQuestions) {
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE("set " + std::to_string(sel));
    const Placement& p = placement_of(sel);
    const int row = (sel - 1) / 4 + 1, level = (sel - 1) % 4 + 1;
    const auto rows =
        prefecture_block(level + (row % 2 == 0 ? 4 : 0),
                         row == 5 || row == 6 ? PrefectureForm::Capital : PrefectureForm::Area);
    for (const Cells& c : cells_of(sel, rows)) {
      for (int y = 33 * c.row; y < 33 * c.row + 33; ++y) {
        for (int x = 16 * c.column; x < 16 * (c.column + c.width); ++x) {
          const int id = p.id_at(x, y);
          if (c.list) {
            ASSERT_EQ(id, -1) << "the " << p.what << " piece covers the list at " << x << ", " << y;
          } else {
            ASSERT_FALSE(id >= 1 && id <= 47)
                << "land of prefecture " << id << " under the text at " << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace pk
