// The name list: the whole name record file to RecordFolder\name.txt and back, and the teacher's
// number entry that confirms it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_backups.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kListFile = 1;
const std::string kHeader = "年組番 名前(８字)+延長時間(半角)";
// The import takes a "+" as the start of the extra seconds only from this byte of the name part
// on, so an export puts it there at the earliest.
constexpr int kFirstSecondsByte = 7;
constexpr int kFirstRefusedRow = 8;
constexpr int kLastRefusedRow = 34;

std::string name_list_path() { return shared.RecordFolder + "\\name.txt"; }

// A whole number in [low, high].
bool in_range(double v, int low, int high) { return v == std::floor(v) && v >= low && v <= high; }

// The byte position of the first "=" or "＝" (a whole character, not a trail byte), 0 when none;
// `length` gets its byte length.
int find_equals(const std::string& item, int& length) {
  for (size_t i = 0; i < item.size();) {
    if (item[i] == '=') {
      length = 1;
      return static_cast<int>(i) + 1;
    }
    if (item.compare(i, 2, "＝") == 0) {
      length = 2;
      return static_cast<int>(i) + 1;
    }
    i += is_lead_byte(static_cast<unsigned char>(item[i])) && i + 1 < item.size() ? 2 : 1;
  }
  return 0;
}

// The blank records a key beyond the end of the file needs: up to the end of its grade block.
void extend_name_records_for_key(long r, long block_end) {
  grow_record_file_to(kNameRecordFile, name_record_path(), empty_name_record(), r, block_end);
}

// The import's refusals, listed on the screen for the teacher.
struct Refusals {
  int count = 0;
  void add(const std::string& shown) {
    if (count == 0) {
      set_colour(2);
      locate_cursor(2, kFirstRefusedRow - 1);
      print_text("年(1-6) 組(1-99) 番(1-49) の外の行、文字コードの 読めない行は 読み込みません:");
    }
    const int row = kFirstRefusedRow + count;
    ++count;
    if (row > kLastRefusedRow) return;
    set_colour(2);
    locate_cursor(4, row);
    print_text(left_text(shown, 60));
    set_colour(7);
  }
  // A line whose bytes spell no name, with its number in the file.
  void add_line(long line, const std::string& why, const std::string& shown) {
    add(std::to_string(line) + " 行目 " + why + ": " + shown);
  }
};

// The item's entry written into its record; true when it wrote a name. False for no entry (no
// "=", no key), a refused one, and an empty name, which is written (it empties the slot) but
// brings no name: an exported list holds every slot of its classes.
bool import_item(const std::string& item, Refusals& refused) {
  int eq_length = 0;
  const int p = find_equals(item, eq_length);
  if (p == 0) return false;
  // The key is read in half-width form; the name part is cut from the item as read, after the
  // very character that ended the key (a full-width key or "＝" moves nothing).
  const std::string key = to_half_width(left_text(item, p - 1));
  if (key.empty()) return false;
  const double grade = to_number(substring(key, 1, 1));
  const double klass = to_number(substring(key, 2, 2));
  const double number = to_number(substring(key, 4, 2));
  const double r = 50 * (grade - 1) + 300 * (klass - 1) + number;
  const std::string rest = substring(item, p + eq_length);
  locate_cursor(2, 5);
  BOX0(40, 0);
  print_text(r, item);
  // A key that names no learner's slot would land on another learner (number 50 and up, grade
  // 7 and up) or before the file: such a line is refused, never written.
  if (!in_range(grade, 1, 6) || !in_range(klass, 1, 99) || !in_range(number, 1, 49)) {
    refused.add(item);
    return false;
  }
  const long record = static_cast<long>(r);
  extend_name_records_for_key(record, static_cast<long>(r - number) + 50);
  std::string name = rest;
  int16_t extra = 0;
  const int q = find_text(kFirstSecondsByte, rest, "+");
  if (q > 0) {
    extra = typed_extra_seconds(substring(rest, q + 1));
    name = left_text(rest, q - 1);
  }
  NameRecordFields& f = record_state.name_fields;
  set_field(f.LearnerName, storable_name(name));
  set_field(f.ExtraSeconds, pack_int16(extra));
  put_record(kNameRecordFile, record);
  return !trim_text(name).empty();
}

// The entry of record n: the name trimmed and its extra seconds, as the import reads it back.
std::string export_entry(long n) {
  const NameRecordFields& f = record_state.name_fields;
  // A name stored earlier may hold what no name holds now.
  std::string text = trim_text(storable_name(f.LearnerName));
  const int extra = stored_extra_seconds();
  if (extra != 0) {
    // A short name is padded with blanks so that its "+" stands where the import looks for it;
    // the blanks vanish again in the blank-padded name field.
    if (text_length(text) < kFirstSecondsByte - 1)
      text += spaces(kFirstSecondsByte - 1 - text_length(text));
    text += "+" + std::to_string(extra);
  }
  std::string line = name_list_key(n) + "=" + text;
  // A comma would end the item on import: the entry goes in quotes, which the import takes off.
  if (text.find(',') != std::string::npos) line = "\"" + line + "\"";
  return line;
}

}  // namespace

std::string name_list_key(long n) {
  const long i = n - 1;
  const long grade = (i % 300) / 50 + 1;
  const long klass = i / 300 + 1;
  const long number = i % 50 + 1;
  return std::to_string(grade * 10000 + klass * 100 + number);
}

void teacher_number_field(int column, int row, int length) {
  std::string& typed = shared.TypedText;
  const int x = 8 * column;
  const int y = 16 * row;
  int blank = length;  // cells blanked when the field starts
  for (bool restart = true;;) {
    if (restart) {
      typed.clear();
      if (blank > 0) fill_box(at(x, y), step(8 * blank - 1, 15), 1);
      locate_cursor(column, row);
      print_text("_", kSemi);
      restart = false;
    }
    std::string key;
    while (key.empty()) key = single_byte_only(read_key());
    if (key == kEscText) {
      typed = kEscText;
      return;
    }
    fill_box(at(x - 1, y + 15), step(7, 0), 1);
    const int n = text_length(typed);
    const unsigned char code = static_cast<unsigned char>(key[0]);
    if (key == "\r") {
      if (n > 0) break;
      restart = true;
      blank = 0;
    } else if (n >= length) {
      restart = true;
      blank = n;
    } else if (code < 42 || code > 58) {
      if (n > 0) typed.pop_back();
      locate_cursor(column, row);
      print_text(typed, kSemi);
      fill_box(at(x + 8 * text_length(typed), y), step(7, 15), 1);
      if (typed.empty()) {
        restart = true;
        blank = 1;
      }
    } else {
      typed += key;
      locate_cursor(column, row);
      print_text(typed, kSemi);
    }
  }
  locate_cursor(column, row);
  print_text(typed, kSemi);
  const std::string& word = main_state.FieldUnitWord;
  BOX0S(text_length(word), 1);
  print_text(word, kSemi);
}

void name_list_menu() {
  const std::string direction = record_state.NameListDirection;
  fill_box(at(0, 0), at(640, 480), 1);
  set_colour(6);
  locate_cursor(2, 1);
  print_text("名前記録をテキストname.txt", direction == "+" ? "から入力" : "に出力");
  set_colour(7);
  locate_cursor(2, 10);
  print_text("(5:実行  0:中止)");
  teacher_number_field(24, 10, 5);
  if (shared.TypedText != "5") return;
  if (direction == "+") import_name_list();
  if (direction == "-") export_name_list();
}

namespace {

// Whether name.txt was saved as UTF-8 (a Linux editor's way), judged over all of its lines. A
// list that is not is judged item by item (line_encoding), so that one line pasted in from a
// Shift_JIS list, or cut off by a copy that stopped, leaves the other names as they are.
bool name_list_is_utf8() {
  open_file(name_list_path(), kModeRead, kListFile);
  Utf8Judge judge;
  while (!end_of_file(kListFile)) judge.add(line_input_file(kListFile));
  close_file(kListFile);
  return judge.is_utf8();
}

// Every item of the open list into the name records (`utf8`: the whole list is UTF-8, else each
// line is judged on its own); the count of names taken. A line of bytes that spell no name is
// refused once, whatever its items.
long import_items(bool utf8, Refusals& refused) {
  long taken = 0;
  long refused_line = 0;  // the line of the last item refused: its other items are not listed
  // A UTF-8 multibyte character holds no comma or quote, so the items split the same either way.
  while (!end_of_file(kListFile)) {
    const std::string item = input_from_file(kListFile);
    const long line = lines_read(kListFile);
    const LineEncoding encoding = utf8 ? LineEncoding::kUtf8 : line_encoding(item);
    if (encoding == LineEncoding::kUtf8 || encoding == LineEncoding::kCp932) {
      const bool as_utf8 = encoding == LineEncoding::kUtf8;
      taken += import_item(as_utf8 ? cp932_of_utf8_text(item) : item, refused) ? 1 : 0;
    } else if (line != refused_line) {
      refused_line = line;
      if (encoding == LineEncoding::kCutShort)
        refused.add_line(line, "文字の途中で 切れています", cp932_of_utf8_text(item));
      else
        refused.add_line(line, "UTF-8 でも シフトJIS でも ありません", single_byte_only(item));
    }
  }
  return taken;
}

}  // namespace

void import_name_list() {
  locate_cursor(0, 0);
  print_text("open ", name_list_path());
  const bool utf8 = name_list_is_utf8();
  // The names as they were, kept before the first write: the list is what they all become.
  const std::string names = name_record_path();
  const bool had_names = file_exists(names);
  const std::string kept = had_names ? copy_into_dated_backup({names}) : std::string();
  open_file(name_list_path(), kModeRead, kListFile);
  open_name_record_file();
  Refusals refused;
  const long taken = import_items(utf8, refused);
  // A byte 26 (an old editor's end mark) inside the list ends it there: the names after it are
  // not read, which the teacher must know.
  const bool cut_short = ended_before_its_end(kListFile);
  const long lines = lines_read(kListFile);
  close_file();
  set_colour(6);
  locate_cursor(2, 3);
  print_text(taken, "人分の 名前を 読み込みました。");
  if (had_names) {
    locate_cursor(2, 4);
    print_text("もとの 名前記録: ", kept + "\\name.RF");
  }
  set_colour(7);
  if (refused.count == 0 && !cut_short) {
    TIMER0(100);  // the teacher reads what came in; a key goes on at once
    return;
  }
  // The teacher reads what stayed out before the menu comes back.
  const std::string hint = "  (キーを押すと戻ります)";
  set_colour(2);
  if (refused.count > 0) {
    locate_cursor(2, kLastRefusedRow + 1);
    print_text(refused.count, "行を読み込みませんでした" + (cut_short ? std::string() : hint));
  }
  if (cut_short) {
    locate_cursor(2, kLastRefusedRow + 2);
    print_text("name.txt は", lines,
               "行目の 文字コード 26 で終わり、その後ろは読み込みません" + hint);
  }
  set_colour(7);
  wait_key();
}

void export_name_list() {
  // Every name of the school, and what the teacher imports next: the teacher's account's alone.
  // A new list is made empty and private first, so that the rewrite, which keeps the mode of the
  // file it replaces, never shows a name to the group.
  if (!file_exists(name_list_path())) {
    open_file(name_list_path(), kModeWrite, kListFile);
    close_file(kListFile);
  }
  keep_to_owner(name_list_path());
  open_file(name_list_path(), kModeWrite, kListFile);
  print_to_file(kListFile, kHeader);
  open_name_record_file();
  // Keys name classes 1 to 99: a record past class 99's blocks has no key the import reads back
  // (and a name file made huge is no reason to write on for hours).
  const long count = std::min(record_count(kNameRecordFile), 99L * 300);
  for (long i = 0; i + 1 <= count; ++i) {
    get_record(kNameRecordFile, i + 1);
    const std::string line = export_entry(i + 1);
    if ((i + 1) % 50 != 0) print_to_file(kListFile, line);
    locate_cursor(2, 5);
    BOX0(40, 0);
    print_text(i, line);
  }
  close_file();
  const std::string host = keep_to_owner(name_list_path());
  set_colour(6);
  locate_cursor(2, 7);
  print_text("出力しました: ", name_list_path());
  locate_cursor(2, 8);
  print_text(utf8_to_cp932(host));
  locate_cursor(2, 9);
  print_text("(シフトJIS。この アカウントだけが 読み書きできます)");
  set_colour(7);
  TIMER0(100);  // the teacher reads where it went; a key goes on at once
}

}  // namespace pk
