// KEN5 "県  名" (the prefectures of Japan and their capitals), grade 5.
//
// Each menu row is one kind of exercise and its four levels the four areas of the east (rows 1,
// 3, 5, 7: the regions, Tohoku with Hokkaido, Kanto, Chubu) or of the west (rows 2, 4, 6, 8:
// Kinki, Chugoku, Shikoku, Kyushu with Okinawa), so every area is asked in every exercise. Every
// answer is one digit, read off the map or a numbered list:
// - rows 1 and 2: digits stand on the prefectures (regions) of the map; which digit is on the one
//   named?
// - rows 3 and 4: a star on the map; which line of the list of names is it?
// - rows 5 and 6: a double circle on a capital; which line of the list of capitals is it?
// - rows 7 and 8: a star, its name from the list, then its capital from a second list.
// The maps are the pictures KENA (the whole country), KENE (the east) and KENW (the west), loaded
// for the run and copied in pieces to fixed places of the window. No challenge set.
//
// Departures from the template:
// - RetryPrompt 1 (a miss shows "もういちど"); the third miss ends the run with " まちがい ";
// - the misses of the two steps of rows 7 and 8 add up;
// - the time limit is tested only at a question's start, never between its steps;
// - no closing pause; the screen is cleared once, at the first step of the first question.
#include <array>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/kanji_social/prefecture_rows.h"

namespace pk {

namespace {

// The number of questions of set k is the digit at character 2k.
const std::string kCounts = " 9,7,7,9 7,5,4,8 9,7,7,9 7,5,4,8 9,7,7,9 7,5,4,8 9,7,7,9 7,5,4,8";
constexpr int kRetryLimit = 2;  // the third miss ends the run

// The rows of the 16 blocks: name, label, label column, label row, capital, mark x, mark y. Area
// a's area form starts at row 100a + 1, its capital form at row 100a + 51. The label cells fit
// the number-on-map placement of the area (chosen by where a digit's ink falls, not the whole
// cell), the marks the placement of the other exercises.
UnitTable kPrefectures{
    // The regions, on the whole country.
    {101, "北 海 道,１,32,2,札幌市,518,82"},
    "東北地方,２,31,5,仙台市,492,159",
    "中部地方,３,27,8,名古屋,432,235",
    "関東地方,４,28,7,東京都,464,226",
    "近畿地方,５,25,8,大阪市,373,264",
    "中国地方,６,22,8,広島市,356,267",
    "四国地方,７,21,9,松山市,365,289",
    "九州地方,８,19,9,福岡市,300,296",
    "沖    縄,９,33,12,那覇市,508,395",
    {151, "北海道  ,１,32,2,札幌市,492,82"},
    "東北地方,２,31,5,仙台市,482,189",
    "中部地方,３,27,8,名古屋,411,260",
    "関東地方,４,28,7,東京都,460,249",
    "近畿地方,５,25,8,大阪市,387,270",
    "中国地方,６,22,8,広島市,331,277",
    "四国地方,７,21,9,松山市,339,292",
    "九州地方,８,19,9,福岡市,297,296",
    "沖  縄  ,９,33,12,那覇市,498,405",
    // Tohoku with Hokkaido, on the east map.
    {201, "北海道,１,35,1,札幌市,490,26"},
    "青森県,２,33,3,青森市,523,97",
    "岩手県,３,34,5,盛岡市,539,148",
    "宮城県,４,33,6,仙台市,522,201",
    "秋田県,５,31,4,秋田市,497,127",
    "山形県,６,31,6,山形市,492,202",
    "福島県,７,32,8,福島市,515,262",
    {251, "北海道,１,35,1,札幌市,490,26"},
    "青森県,２,33,3,青森市,509,94",
    "岩手県,３,34,5,盛岡市,532,146",
    "宮城県,４,33,6,仙台市,522,217",
    "秋田県,５,31,4,秋田市,490,147",
    "山形県,６,31,6,山形市,501,221",
    "福島県,７,32,8,福島市,509,246",
    // Kanto, on the east map.
    {301, "茨城県,１,32,10,水戸市,508,325"},
    "栃木県,２,31,9,宇都宮市,487,299",
    "群馬県,３,29,9,前橋市,456,309",
    "埼玉県,４,27,10,さいたま市,476,330",
    "千葉県,５,32,11,千葉市,509,349",
    "東京都,６,27,11,東  京,480,347",
    "神奈川県,７,32,12,横浜市,480,367",
    {351, "茨城県,１,32,10,水戸市,512,316"},
    "栃木県,２,31,9,宇都宮市,490,305",
    "群馬県,３,29,9,前橋市,457,317",
    "埼玉県,４,27,10,さいたま市,484,338",
    "千葉県,５,32,11,千葉市,505,353",
    "東京都,６,27,11,東  京,487,350",
    "神奈川県,７,32,12,横浜市,489,364",
    // Chubu, on the east map.
    {401, "新潟県,１,28,8,新潟市,448,272"},
    "富山県,２,25,9,富山市,375,311",
    "石川県,３,22,10,金沢市,359,328",
    "福井県,４,21,11,福井市,345,344",
    "山梨県,５,28,11,甲府市,439,356",
    "長野県,６,26,10,長野市,417,325",
    "岐阜県,７,24,11,岐阜市,380,339",
    "静岡県,８,26,12,静岡市,424,389",
    "愛知県,９,24,12,名古屋市,390,390",
    {451, "新潟県,１,28,8,新潟市,453,242"},
    "富山県,２,25,9,富山市,383,309",
    "石川県,３,22,10,金沢市,362,316",
    "福井県,４,21,11,福井市,344,341",
    "山梨県,５,28,11,甲府市,439,356",
    "長野県,６,26,10,長野市,421,308",
    "岐阜県,７,24,11,岐阜市,367,372",
    "静岡県,８,26,12,静岡市,435,389",
    "愛知県,９,24,12,名古屋市,376,383",
    // Kinki, on the west map: labels for set 5's placement, marks for the other Kinki placement.
    {501, "三重県,１,37,4,津  市,575,115"},
    "滋賀県,２,36,3,大津市,558,94",
    "京都府,３,34,3,京都市,537,95",
    "大阪府,４,32,4,大阪市,535,120",
    "兵庫県,５,32,3,神戸市,508,104",
    "奈良県,６,35,4,奈良市,548,126",
    "和歌山県,７,34,5,和歌山市,539,168",
    {551, "三重県,１,37,4,津  市,575,115"},
    "滋賀県,２,36,3,大津市,551,103",
    "京都府,３,34,3,京都市,543,102",
    "大阪府,４,32,4,大阪市,535,120",
    "兵庫県,５,32,3,神戸市,523,117",
    "奈良県,６,35,4,奈良市,552,121",
    "和歌山県,７,34,5,和歌山市,524,142",
    // Chugoku, on the west map.
    {601, "鳥取県,１,12,2,鳥取市,193,70"},
    "島根県,２,9,3,松江市,149,91",
    "岡山県,３,12,3,岡山市,182,108",
    "広島県,４,9,4,広島市,152,118",
    "山口県,５,5,4,山口市, 95,147",
    {651, "鳥取県,１,12,2,鳥取市,198,74"},
    "島根県,２,9,3,松江市,156,78",
    "岡山県,３,12,3,岡山市,185,116",
    "広島県,４,9,4,広島市,131,132",
    "山口県,５,5,4,山口市, 95,147",
    // Shikoku, on the west map.
    {701, "徳島県,１,12,5,徳島市,199,154"},
    "香川県,２,12,4,高松市,190,135",
    "愛媛県,３,9,5,松山市,149,161",
    "高知県,４,9,6,高知市,170,168",
    {751, "徳島県,１,12,5,徳島市,206,148"},
    "香川県,２,12,4,高松市,189,129",
    "愛媛県,３,9,5,松山市,145,160",
    "高知県,４,9,6,高知市,170,172",
    // Kyushu with Okinawa, on the west map.
    {801, "福岡県,１,4,5,福岡市,67,168"},
    "佐賀県,２,3,6,佐賀市,46,192",
    "長崎県,３,1,6,長崎市,26,206",
    "熊本県,４,4,7,熊本市,71,209",
    "大分県,５,6,6,大分市,95,198",
    "宮崎県,６,5,8,宮崎市,83,254",
    "鹿児島県,７,3,8,鹿児島市,55,255",
    "沖縄県,８,1,11,那覇市,10,370",
    {851, "福岡県,１,4,5,福岡市,60,173"},
    "佐賀県,２,3,6,佐賀市,55,193",
    "長崎県,３,1,6,長崎市,27,216",
    "熊本県,４,4,7,熊本市,69,211",
    "大分県,５,6,6,大分市,97,191",
    "宮崎県,６,5,8,宮崎市,89,255",
    "鹿児島県,７,3,8,鹿児島市,58,273",
    "沖縄県,８,1,11,那覇市,10,370",
};

int block_start(int area, bool capital_form) { return 100 * area + (capital_form ? 51 : 1); }

std::vector<PrefectureRow> read_block(int area, bool capital_form, int n) {
  kPrefectures.set_read_position(block_start(area, capital_form));
  std::vector<PrefectureRow> rows(n);
  for (PrefectureRow& r : rows) {
    kPrefectures.read_fields(r.name, r.label, r.label_column, r.label_row, r.capital, r.mark_x,
                             r.mark_y);
  }
  return rows;
}

// Rows per area, as the question counts of sets 1 to 8 give them.
int rows_of_area(int area) { return kCounts[2 * area - 1] - '0'; }

// The five ways the maps are copied into the window.
struct MapPiece {
  int map;  // 0 KENA, 1 KENE, 2 KENW
  int x, y, width, height;
  int window_x, window_y;
};
constexpr MapPiece kWholeCountry{0, 4, 10, 310, 460, 280, 40};
constexpr MapPiece kEast{1, 30, 10, 280, 440, 330, 33};
constexpr MapPiece kKinkiForNumbers{2, 30, 10, 310, 390, 310, 33};
constexpr MapPiece kKinki{2, 60, 10, 300, 390, 330, 33};
constexpr MapPiece kWest{2, 30, 10, 310, 390, 10, 33};

const MapPiece& piece_of(int sel, int area) {
  if (area == 1) return kWholeCountry;
  if (area <= 4) return kEast;
  if (area == 5) return sel == 5 ? kKinkiForNumbers : kKinki;
  return kWest;
}

// The three maps, loaded for the run and deleted when it ends, however it ends (the window's
// close box included). The text colour goes back to white on black.
class Maps {
 public:
  Maps() {
    const char* names[] = {"KenA", "KenE", "KenW"};
    for (int i = 0; i < 3; ++i) {
      new_bitmap(maps_[i]);
      load_bitmap(maps_[i], names[i]);
    }
  }
  ~Maps() {
    for (Bitmap& b : maps_) delete_bitmap(b);
    set_colour(7, 0);
  }
  Maps(const Maps&) = delete;
  Maps& operator=(const Maps&) = delete;

  void show(const MapPiece& p) const {
    copy_bitmap_piece(p.window_x, p.window_y, p.width, p.height, maps_[p.map], p.x, p.y);
  }

 private:
  Bitmap maps_[3];
};

// The strokes joining a label cell in the sea to its prefecture's land.
void draw_strokes(int sel) {
  if (sel == 2) {
    draw_polygon(at(560, 50), {at(530, 40), at(538, 39), at(530, 40), at(538, 48)}, 13);
  } else if (sel == 3) {
    draw_line(at(456, 345), at(488, 346), 1);
    draw_line(at(460, 372), at(488, 362), 1);
    draw_line(at(490, 380), at(515, 412), 11);
  } else if (sel == 5) {
    draw_line(at(535, 146), at(565, 131), 13);
  }
}

// The k of Shuffle(k) = value in elements 1 to n.
int position_in(const std::array<int16_t, 11>& shuffle, int value, int n) {
  for (int k = 1; k <= n; ++k) {
    if (shuffle[k] == value) return k;
  }
  return 0;
}

// Text at a cell in a text colour.
void print_in(int colour, int column, int row, const std::string& text) {
  set_colour(colour);
  print_at(column, row, text);
}

// One step's question: where its answer field stands and the right digit.
struct Asked {
  int column = 0, row = 0;
  int right = 0;
};

// The exercise of a pair of menu rows (the east's and the west's).
enum class Exercise {
  kNumberOnMap,      // rows 1 and 2: the digit standing on the prefecture named
  kNameOfStar,       // rows 3 and 4: the star's name from the list
  kCapitalFromList,  // rows 5 and 6: the double circle's capital from the list
  kStarAndCapital,   // rows 7 and 8: the star's name, then its capital from a second list
};

Exercise exercise_of(int row) {
  switch ((row + 1) / 2) {
    case 1:
      return Exercise::kNumberOnMap;
    case 2:
      return Exercise::kNameOfStar;
    case 3:
      return Exercise::kCapitalFromList;
    default:
      return Exercise::kStarAndCapital;
  }
}

// The two-step exercise lists the capitals beside the names and asks one of them second.
bool two_steps(Exercise e) { return e == Exercise::kStarAndCapital; }

// The list column of the star, capital-list and two-step exercises.
int list_column(int sel) {
  if ((sel >= 14 && sel <= 16) || (sel >= 22 && sel <= 24)) return 22;
  return sel >= 30 ? 20 : 0;
}

// One run of the quiz: the set's exercise and area, the maps, the block's rows and the orders
// they are asked and listed in.
class QuizRun {
 public:
  explicit QuizRun(int sel)
      : sel_(sel),
        place_(set_place(sel)),
        row_(place_.row),
        area_(place_.level + (row_ % 2 == 0 ? 4 : 0)),
        exercise_(exercise_of(row_)),
        n_(kCounts[2 * sel - 1] - '0'),
        list_(list_column(sel)) {
    RND0(n_);
    // The double circles stand on the capitals: their marks are the block's capital form.
    rows_ = read_block(area_, exercise_ == Exercise::kCapitalFromList, n_);
  }

  void run() {
    for (int q = 1; q <= n_; ++q) {
      shared.MissCount = 0;
      if (run_ends_at_head()) break;
      if (!question(q)) break;
    }
  }

 private:
  // The steps of question q, each with its answer cycle; false when one ends the run.
  bool question(int q);
  // Rows 1 and 2: the digit on the prefecture named (the map and its labels at question 1).
  Asked number_on_map(int q, const PrefectureRow& asked);
  // Rows 5 and 6: the double circle's capital from the list.
  Asked capital_from_list(int q, const PrefectureRow& asked, int k);
  // Rows 3 and 4, and the first step of rows 7 and 8: the star's name from the list.
  Asked name_of_star(int q, const PrefectureRow& asked, int k);
  // The second step of rows 7 and 8: the same prefecture's capital.
  Asked capital_of_star(const PrefectureRow& asked, int k);

  const int sel_;
  const SetPlace place_;
  const int row_;
  const int area_;
  const Exercise exercise_;
  const Maps maps_;
  int n_;
  const int list_;
  const MapPiece& piece_ = piece_of(sel_, area_);
  std::vector<PrefectureRow> rows_;
  // Row k is asked as question Shuffle2(k), stands on line Shuffle3(k) of the names and on line
  // Shuffle1(k) of the capitals.
  std::array<int16_t, 11>& order_ = shared.Shuffle2;
  std::array<int16_t, 11>& name_line_ = shared.Shuffle3;
  std::array<int16_t, 11>& city_line_ = shared.Shuffle1;
};

bool QuizRun::question(int q) {
  const int k = position_in(order_, q, n_);  // the row asked
  const PrefectureRow& asked = rows_[k - 1];
  const int steps = two_steps(exercise_) ? 2 : 1;
  for (int step = 1; step <= steps; ++step) {
    blank_cells(30, 0, 10);
    if (q == 1 && step == 1) clear_screen();
    Asked a;
    switch (exercise_) {
      case Exercise::kNumberOnMap:
        a = number_on_map(q, asked);
        break;
      case Exercise::kCapitalFromList:
        a = capital_from_list(q, asked, k);
        break;
      case Exercise::kNameOfStar:
        a = name_of_star(q, asked, k);
        break;
      case Exercise::kStarAndCapital:
        a = step == 1 ? name_of_star(q, asked, k) : capital_of_star(asked, k);
        break;
    }
    NO0(place_.r, place_.level, q, n_);
    const Answer answer = answer_cycle(
        kRetryLimit, "", [&] { IN0(a.column, a.row, 1, ""); },
        [&] { return judge_number(a.right); });
    if (answer != Answer::Right) return false;
  }
  return true;
}

Asked QuizRun::number_on_map(int q, const PrefectureRow& asked) {
  if (q == 1) {
    maps_.show(piece_);
    draw_strokes(sel_);
    for (int j = 1; j <= n_; ++j) {
      const PrefectureRow& r = rows_[position_in(order_, city_line_[j], n_) - 1];
      print_in(3, r.label_column, r.label_row, rows_[j - 1].label);
    }
  }
  print_in(6, sel_ <= 5 ? 0 : 22, q, to_text(q) + ":" + asked.name + "は    ");
  return {sel_ <= 4 ? 15 : sel_ == 5 ? 14 : 36, q, position_in(city_line_, q, n_)};
}

Asked QuizRun::capital_from_list(int q, const PrefectureRow& asked, int k) {
  if (q == 1) {
    print_in(7, list_, 1, sel_ == 17 ? "都市名は" : "県庁所在地は");
    for (int m = 1; m <= n_; ++m) {
      print_at(list_, 2 + m, m, rows_[position_in(city_line_, m, n_) - 1].capital);
    }
  }
  maps_.show(piece_);
  if (q > 1) {
    const int before = position_in(order_, q - 1, n_);
    set_colour(1);
    print_at(list_, 2 + city_line_[before], city_line_[before], rows_[before - 1].capital);
  }
  draw_text("◎", asked.mark_x, asked.mark_y, 1, 1, 7);
  draw_circle(at(asked.mark_x + 16, asked.mark_y + 16), 3, 5);
  blank_cells(list_, 2, 16);
  print_in(6, list_, 2, to_text(q) + ":" + asked.name + "は      ");
  static const int kColumns[] = {16, 12, 14, 15, 14, 34, 34, 35};
  return {kColumns[sel_ - 17], 2, city_line_[k]};
}

Asked QuizRun::name_of_star(int q, const PrefectureRow& asked, int k) {
  if (q == 1) {
    for (int m = 1; m <= n_; ++m) {
      set_colour(2);
      print_at(list_ + 7, 2 + m, m);
      print_in(7, list_, 2 + m, rows_[position_in(name_line_, m, n_) - 1].name);
      if (two_steps(exercise_)) {
        print_in(7, list_ + 10, 2 + m, rows_[position_in(city_line_, m, n_) - 1].capital);
      }
    }
  }
  maps_.show(piece_);
  blank_cells(list_, 1, 20);
  blank_cells(list_, 2, 20);
  if (q > 1) {
    const int before = position_in(order_, q - 1, n_);
    print_in(1, list_, 2 + name_line_[before], rows_[before - 1].name);
    if (two_steps(exercise_)) {
      print_in(1, list_ + 10, 2 + city_line_[before], rows_[before - 1].capital);
    }
  }
  draw_text("★", asked.mark_x, asked.mark_y, 1, 1, 7);
  print_in(3, list_, 1, "★");
  print_in(6, list_ + 2, 1, sel_ == 9 || sel_ == 25 ? "は何地方" : "の県名は");
  const int column = sel_ == 10 || sel_ == 26 ? 10 : list_ == 0 ? 14 : 33;
  return {column, 1, name_line_[k]};
}

Asked QuizRun::capital_of_star(const PrefectureRow& asked, int k) {
  print_in(1, list_, 2 + name_line_[k], asked.name);
  print_in(2, list_, 2, sel_ == 25 ? "都市は" : "県庁所在地は");
  return {sel_ <= 29 ? 14 : 33, 2, city_line_[k]};
}

}  // namespace

std::vector<PrefectureRow> prefecture_block(int area, PrefectureForm form) {
  return read_block(area, form == PrefectureForm::Capital, rows_of_area(area));
}

void KEN5T() {
  shared.UnitTitle = "      県    名";
  shared.MenuLines[1] = "[1] 県名(東日本)1 -----";
  shared.MenuLines[2] = "[2] 県名(西日本)1 -----";
  shared.MenuLines[3] = "[3] 県名(東日本)2 -----";
  shared.MenuLines[4] = "[4] 県名(西日本)2 -----";
  shared.MenuLines[5] = "[5] 県庁所在地(東)1 ---";
  shared.MenuLines[6] = "[6] 県庁所在地(西)1 ---";
  shared.MenuLines[7] = "[7] 県庁所在地(東)2 ---";
  shared.MenuLines[8] = "[8] 県庁所在地(西)2 ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "県    名";
}

void KEN5M() {
  shared.RunStart = timer_seconds();
  shared.SessionMode = "";
  shared.RetryPrompt = 1;
  // The set number typed on the start screen is not an answer of this run: left in TypedText it
  // would widen the first answer field, which in set 17 would blank a strip of the map.
  shared.TypedText.clear();
  QuizRun run(shared.Selection);
  run.run();
}

}  // namespace pk
