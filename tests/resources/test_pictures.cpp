// The pictures built into the program: the sheet "ZU" that the drills copy pieces from, the
// vehicles "CAR", the key cap "KEY" of the typing keyboards and the icon "PK32", as the committed
// files hold them and as tools/make_pictures draws them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/canvas.h"
#include "platform/png_write.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace pk {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const Picture& sheet() {
  const Picture* p = find_picture("zu");
  if (!p) throw std::runtime_error("no built-in picture ZU");
  return *p;
}

int at(const Picture& p, int x, int y) { return p.px[static_cast<size_t>(y) * p.width + x]; }

// How many pixels of the colour lie in the w x h rectangle at (x, y).
int count(const Picture& p, int x, int y, int w, int h, int colour) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += at(p, i, j) == colour;
  return n;
}

TEST(Pictures, CommittedFilesAreWhatTheGeneratorDraws) {
  // After a change to a drawing, run make_pictures on resources/ and commit what it writes.
  for (const char* file : {"zu/zu.p16", "car/car.p16", "typing/key.p16", "icon/pk32.p16"}) {
    SCOPED_TRACE(file);
    const std::string committed = read_text(std::string(PK_SOURCE_RESOURCES) + "/" + file);
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(committed, read_text(std::string(PK_DRAWN_DIR) + "/" + file));
  }
}

TEST(Pictures, SheetAndIconAreBuiltIn) {
  EXPECT_EQ(sheet().width, 480);
  EXPECT_EQ(sheet().height, 80);
  const Picture* icon = find_picture("PK32");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
}

TEST(Pictures, EveryPictureStaysInsideThePiecesTheDrillsCopy) {
  // The drills copy 34 x 34 from (2 + 40k, 3) or (3 + 40k, 3), 36 x 36 from (42, 2), the car
  // 34 x 32 from (42, 43), the bean 30 x 28 from (3, 43): all of them hold x 3-34, y 3-34 of a
  // tile, and nothing of a neighbour. Around that square the sheet is black.
  const Picture& p = sheet();
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 480; ++x) {
      const int tx = x % 40, ty = y % 40;
      bool inside = tx >= 3 && tx < 35 && ty >= 3 && ty < 35;
      if (x < 40 && y >= 40) inside = x >= 3 && x < 33 && y >= 43 && y < 71;  // the small bean
      if (!inside) {
        ASSERT_EQ(at(p, x, y), 0) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

struct Tile {
  int column, row;
  const char* what;
  int colour;  // the colour that makes it what it is
  int least;   // pixels of it at the least
};

// What the drills say stands on each tile, and a colour a pupil would name it by.
constexpr Tile kTiles[] = {
    {0, 0, "bean", 4, 200},
    {1, 0, "chestnut", 4, 250},
    {2, 0, "apple", 5, 350},
    {3, 0, "mandarin orange", 13, 180},
    {3, 0, "mandarin orange", 5, 180},
    {4, 0, "banana", 13, 100},
    {5, 0, "watermelon", 5, 150},
    {5, 0, "watermelon rind", 8, 20},
    {6, 0, "blue morning glory", 3, 200},
    {6, 0, "its white star", 15, 30},
    {7, 0, "grapes", 6, 200},
    {8, 0, "mouse face", 14, 300},
    {9, 0, "baseball", 15, 350},
    {9, 0, "its seams", 5, 30},
    {10, 0, "blue balloon", 3, 300},
    {11, 0, "blue umbrella", 3, 180},
    {0, 1, "small bean", 4, 120},
    {1, 1, "red car", 5, 250},
    {1, 1, "its wheels", 1, 60},
    {2, 1, "strawberry", 5, 300},
    {3, 1, "red radish", 5, 200},
    {3, 1, "its leaves", 8, 40},
    {4, 1, "up-arrow key", 2, 80},
    {5, 1, "down-arrow key", 2, 80},
    {6, 1, "red morning glory", 5, 200},
    {7, 1, "left-arrow key", 2, 80},
    {8, 1, "right-arrow key", 2, 80},
    {9, 1, "Enter key", 2, 60},
    {10, 1, "red balloon", 5, 300},
    {11, 1, "red umbrella", 5, 180},
};

TEST(Pictures, EachTileShowsWhatTheDrillsTakeFromIt) {
  const Picture& p = sheet();
  for (const Tile& t : kTiles) {
    SCOPED_TRACE(t.what);
    EXPECT_GE(count(p, 40 * t.column + 3, 40 * t.row + 3, 32, 32, t.colour), t.least);
  }
  // The blue and the red umbrella, balloon and flower are the same picture in two colours.
  EXPECT_EQ(count(p, 443, 3, 32, 32, 5), 0);
  EXPECT_EQ(count(p, 443, 43, 32, 32, 3), 0);
}

TEST(Pictures, KeyArrowsPointFourWays) {
  // The arrow's head is the wide end: more navy on the side it points to.
  const Picture& p = sheet();
  auto navy = [&](int tile, int x, int y, int w, int h) {
    return count(p, 40 * tile + 3 + x, 43 + y, w, h, 2);
  };
  EXPECT_GT(navy(4, 0, 0, 32, 16), navy(4, 0, 16, 32, 16)) << "up";
  EXPECT_GT(navy(5, 0, 16, 32, 16), navy(5, 0, 0, 32, 16)) << "down";
  EXPECT_GT(navy(7, 0, 0, 16, 32), navy(7, 16, 0, 16, 32)) << "left";
  EXPECT_GT(navy(8, 16, 0, 16, 32), navy(8, 0, 0, 16, 32)) << "right";
}

TEST(Pictures, TheOrdinalDrillsTenPicturesDiffer) {
  // Its pictures k = 1 to 10 are the pieces at (42 + 40k, 3); a pupil must tell them apart.
  const Picture& p = sheet();
  std::set<std::vector<uint8_t>> seen;
  for (int k = 1; k <= 10; ++k) {
    std::vector<uint8_t> piece;
    for (int y = 3; y < 37; ++y)
      for (int x = 42 + 40 * k; x < 76 + 40 * k; ++x) piece.push_back(at(p, x, y));
    EXPECT_TRUE(seen.insert(piece).second) << "picture " << k;
  }
}

TEST(Pictures, KeyCapCarriesItsLabelsOnAPaleFace) {
  // The keyboards copy 44 x 64 from the cap's corner and draw on it: labels 32 pixels square
  // from (6, 9), kana from (7, 5), the one-handed keyboard's letter 8 x 16 at (18, 35), a wrong
  // key's frame from (7, 11) to (35, 39). All of that lies on the white face flecked with silver,
  // so teal, navy and the finger colours stand out on it; round it the grey rim.
  const Picture* key = find_picture("key");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->width, 46);
  ASSERT_EQ(key->height, 62);
  const Picture& p = *key;
  for (int y = 5; y <= 50; ++y) {
    for (int x = 6; x <= 38; ++x) {
      const int c = at(p, x, y);
      ASSERT_TRUE(c == 15 || c == 14) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(count(p, 6, 5, 33, 46, 15), 4 * count(p, 6, 5, 33, 46, 14));  // mostly white
  int rim = 0, black = 0;
  for (int y = 0; y < 62; ++y) {
    for (int x = 0; x < 44; ++x) {
      const int c = at(p, x, y);
      const bool edge = x < 3 || x > 41 || y < 2 || y > 53;
      if (edge) rim += c == 1;
      if (c == 0) {
        ++black;
        EXPECT_TRUE(y <= 1 || (x >= 37 && y >= 54))
            << "a black fleck at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_GT(rim, 400);  // the grey rim
  EXPECT_GE(black, 3);  // a few black flecks on the top edge and at the lower right
}

struct Vehicle {
  const char* what;
  int colour;  // the colour that makes it what it is
  int least;   // pixels of it at the least
};

TEST(Pictures, TheFiveVehiclesStandOnGreyGroundsInTheirOrder) {
  // The table drill copies kind k from (0, 40 (k - 1)), 80 x 40, and names the kinds by these.
  const Picture* p = find_picture("car");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 80);
  EXPECT_EQ(p->height, 200);
  const Vehicle kinds[][2] = {
      {{"pink passenger car: red", 5, 250}, {"and white", 15, 250}},
      {{"green bus", 8, 700}, {"its windows", 11, 200}},
      {{"truck's orange load: red", 5, 400}, {"and yellow", 13, 400}},
      {{"white ambulance", 15, 700}, {"its red cross", 5, 100}},
      {{"yellow motorbike", 13, 200}, {"its rider", 3, 40}},
  };
  for (int k = 0; k < 5; ++k) {
    for (const Vehicle& v : kinds[k]) {
      SCOPED_TRACE(v.what);
      EXPECT_GE(count(*p, 0, 40 * k, 80, 40, v.colour), v.least);
    }
    // The dark rim round each ground, the grey ground inside it.
    EXPECT_EQ(count(*p, 0, 40 * k, 80, 2, 1), 160) << "kind " << k + 1;
    EXPECT_EQ(at(*p, 3, 40 * k + 3), 14) << "kind " << k + 1;
  }
  EXPECT_LT(count(*p, 0, 120, 80, 40, 5), 400) << "the ambulance is white, not red";
  EXPECT_GE(count(*p, 0, 80, 80, 40, 3), 150) << "the truck's blue cab";
}

TEST(Pictures, ShownAtFourTimesForPeople) {
  // Not a check: zu_4x.png, car_4x.png, key_4x.png and pk32_4x.png in the build folder are for
  // looking at.
  for (const char* name : {"ZU", "CAR", "KEY", "PK32"}) {
    const Picture* p = find_picture(name);
    ASSERT_NE(p, nullptr);
    Canvas c(p->width * 4, p->height * 4, 0);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) c.put(x, y, at(*p, x / 4, y / 4));
    const std::string file = lower_case(name) + "_4x.png";
    EXPECT_TRUE(write_png(std::string(PK_BUILD_DIR) + "/" + file, c, kDefaultPalette));
  }
}

}  // namespace
}  // namespace pk
