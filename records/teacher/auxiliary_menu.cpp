// The auxiliary menu 「 補 助 」: the entry screen and its password, the teacher's screen, and the
// menu of up to three columns whose digits open the screens.
#include <span>

#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "records/teacher_settings.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

TeacherState teacher;

void reset_teacher_state() { teacher = TeacherState{}; }

TeacherMode::TeacherMode()
    : font_size_(get_font_size()),
      width_(window().visible_width),
      height_(window().visible_height),
      text_colour_(window().text_colour),
      background_colour_(window().background_colour),
      drawing_colour_(window().drawing_colour),
      palette_mode_(window().palette_mode) {
  set_window_size(800, 600);
  fill_box(at(0, 0), at(800, 600), 0);
  record_state.KeptFontSize = font_size_;
  set_font_size(16);
}

TeacherMode::~TeacherMode() {
  set_font_size(font_size_);
  set_window_size(width_, height_);
  record_state.KeptFontSize = 0;
  set_colour(text_colour_, background_colour_, drawing_colour_, palette_mode_);
}

void WaitMenuKey() {
  std::string key;
  while (key.empty()) key = read_key();
  teacher.MenuKey = key;
}

int MenuKeyValue(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '9' ? key[0] - '0' : 0;
}

void ListMenuColumn(std::array<std::string, 8>& items, std::span<const char* const> texts,
                    int column) {
  items.fill({});
  int n = 0;
  for (const char* text : texts) items[static_cast<size_t>(++n)] = text;
  for (int k = 1; k <= n; ++k) {
    locate_cursor(column, 3 + k);
    print_text(items[static_cast<size_t>(k)]);
  }
}

namespace {

constexpr int kMainColumn = 1;
constexpr int kSubColumn = 16;
constexpr int kThirdColumn = 29;

// Entry n of a column (n the value of MenuKey) reprinted in the highlight colour; an empty entry
// prints nothing.
void highlight(const std::array<std::string, 8>& items, int column, int colour) {
  const int n = MenuKeyValue(teacher.MenuKey);
  if (n < 1 || n >= static_cast<int>(items.size()) || items[static_cast<size_t>(n)].empty()) return;
  set_colour(colour);
  locate_cursor(column, 3 + n);
  print_text(items[static_cast<size_t>(n)]);
}

void HighlightMainItem() { highlight(teacher.MainMenuItems, kMainColumn, 13); }
void HighlightSubItem() {
  highlight(teacher.SubMenuItems, kSubColumn, 14);
  set_colour(7);
}
void HighlightThirdItem() {
  highlight(teacher.ThirdMenuItems, kThirdColumn, 15);
  set_colour(7);
}

// What the digits of one menu level open.
struct Choice {
  char key;
  void (*open)();
};

// Runs the choice of `key` in a level's table; other keys open nothing.
void open_choice(std::span<const Choice> table, const std::string& key) {
  for (const Choice& c : table) {
    if (key.size() == 1 && key[0] == c.key) c.open();
  }
}

// A second or third column: its entries, their colours, and what its digits open.
struct Column {
  std::array<const char*, 5> texts;
  int text_colour;
  int background;  // -1: as the menu leaves it
  std::array<std::string, 8>* items;
  int column;
  void (*highlight_item)();  // nullptr: the chosen entry is not highlighted
  std::span<const Choice> choices;
};

// The column listed, the key read, its entry highlighted, its screen opened.
void choose_from(const Column& c) {
  set_colour(c.text_colour, c.background);
  ListMenuColumn(*c.items, c.texts, c.column);
  WaitMenuKey();
  const std::string choice = teacher.MenuKey;
  if (c.highlight_item != nullptr) c.highlight_item();
  open_choice(c.choices, choice);
}

void erase_records(const char* scope) {
  teacher.EraseScope = scope;
  EraseUnitRecords();
}

void exchange_names(const char* direction) {
  record_state.NameListDirection = direction;
  name_list_menu();
}

const Choice kErasures[] = {
    {'1', EraseCurrentUnit},
    {'2', [] { erase_records("単元"); }},
    {'3', [] { erase_records("全部"); }},
};

const Choice kNameRecords[] = {
    {'1', [] { exchange_names("+"); }},  // name.txt into the name records
    {'2', [] { exchange_names("-"); }},  // the name records into name.txt
    {'3', EraseNames},
};

const Choice kClassRecords[] = {
    {'1', ShowClassTimeTable},
    {'2', ShowClassSetTable},
    {'3', ShowClassPassGraph},
    {'4', ShowClassUnitTotals},
};

const Choice kTotals[] = {
    {'1', ShowLearnerSummary},
    {'2', ShowClassSummary},
    {'3', ShowGradeSummary},
    {'4', ShowAllGradesSummary},
};

const Column kErasureColumn = {
    {"1:１単元分", "2:単元全部", "3:全 記 録", "0:中    止", "          "},
    7,
    0,
    &teacher.ThirdMenuItems,
    kThirdColumn,
    HighlightThirdItem,
    kErasures};
const Column kNameColumn = {{"1:txt→rf ", "2:rf→txt ", "3:名前消去", "0:中    止", "          "},
                            7,
                            0,
                            &teacher.ThirdMenuItems,
                            kThirdColumn,
                            HighlightThirdItem,
                            kNameRecords};

const Choice kMaintenance[] = {
    {'1', CorrectRecords},
    {'2', [] { choose_from(kErasureColumn); }},
    {'3', [] { choose_from(kNameColumn); }},
};

const Choice kDisplays[] = {
    {'1', ShowLearningLog},
    {'2', ShowContents},
    {'3',
     [] {
       teacher.NameDisplayMarker = "NAME";
       ShowNames();
     }},
    {'4', ShowSettingsFile},
};

// Under "1" to "4" of the first column. Under "2" the entries stand on the black background the
// menu leaves (it shows only in the highlight).
const Column kSecondColumns[] = {
    {{"(1) 表(秒正誤)", "(2) 表(各問題)", "(3) グラフ", "(4) 集計(時回)", "(0)  中   止"},
     6,
     1,
     &teacher.SubMenuItems,
     kSubColumn,
     nullptr,
     kClassRecords},
    {{"(1) 個人 集計", "(2) 学級 集計", "(3) 学年 集計", "(4) 学校 集計", "(0) 中    止"},
     6,
     -1,
     &teacher.SubMenuItems,
     kSubColumn,
     HighlightSubItem,
     kTotals},
    {{"(1) 記録訂正", "(2) 記録消去", "(3) 名前記録", "(0) 中    止", "            "},
     6,
     1,
     &teacher.SubMenuItems,
     kSubColumn,
     HighlightSubItem,
     kMaintenance},
    {{"(1) Rec .txt", "(2) もくじ", "(3) 名  前", "(4) 基本・動作", "(0) 中  止"},
     6,
     1,
     &teacher.SubMenuItems,
     kSubColumn,
     HighlightSubItem,
     kDisplays},
};

// The grey entry screen and the password: as many keys as aux_guard has, one read_key each, not
// shown, judged together once all are in, so that no key tells whether it was right; "0" gives up
// at once (no code holds it). A wrong password costs a pause of three seconds, and the third wrong
// one of a run keeps the menu closed until the program starts again.

bool PassGuard() {
  const TeacherSettings codes = teacher_settings();
  fill_box(at(0, 0), at(639, 479), 1);
  locate_cursor(9, 1);
  print_text("「 補 助 」");
  locate_cursor(8, 3);
  print_text("学習中はダメ");
  if (teacher.GuardFailures >= kWrongCodeTries) {
    locate_cursor(7, 5);
    print_text("パスワードを ３回");
    locate_cursor(7, 6);
    print_text("まちがえました");
    locate_cursor(7, 8);
    print_text("次の起動まで使えません");
    TIMER0(30);
    return false;
  }
  locate_cursor(7, 5);
  print_text("パスワードは？");
  locate_cursor(9, 7);
  print_text("(中止：０)");
  std::string typed;
  for (size_t i = 0; i < codes.AuxGuard.size(); ++i) {
    std::string key;
    while (key.empty()) key = read_key();
    shared.TypedText = key;
    if (key == "0") return false;
    typed += key;
  }
  if (codes.Known && !codes.AuxGuard.empty() && typed == codes.AuxGuard) return true;
  ++teacher.GuardFailures;
  wait_ticks(kWrongCodePause);
  return false;
}

void DrawMenuFrame() {
  set_colour(7, 1);
  clear_screen();
  PrintRuleLines();
  PrintRangeHeaderLine(to_number(main_state.ClassNumber));
  PrintFieldMarker();
  set_colour(5, 1);
  static const char* const kEntries[] = {"[1] 学級 記録", "[2] 記録 集計", "[3] 記録 整理",
                                         "[4] 設定 表示", "[0] 中    止"};
  ListMenuColumn(teacher.MainMenuItems, kEntries, kMainColumn);
}

}  // namespace

void RunAuxiliaryMenu() {
  if (!PassGuard()) return;
  const TeacherMode mode;
  InitRangeHeader();
  for (;;) {
    DrawMenuFrame();
    WaitMenuKey();
    const std::string choice = teacher.MenuKey;
    const int n = MenuKeyValue(choice);
    if (n > 0 && n < 5) HighlightMainItem();
    set_colour(7, 0);
    if (choice == "0") return;
    if (n >= 1 && n <= 4) choose_from(kSecondColumns[n - 1]);
    // A screen that ended on an arrow key read through WaitMenuKey moves the header once.
    EditRangeHeader(teacher.MenuKey);
  }
}

}  // namespace pk
