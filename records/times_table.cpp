// The times-table diagnosis of unit JYOU31: its record file RecordFolder\RFn\JYOU31.RF2, the
// sheet on the screen and on paper, and the personal-record screen of code 98.
#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kTimesTableLength = 100;
constexpr int kDiagnosisLength = 96;

// The record buffer: reserved integer, TimesTablePasses, the 96 digits.
struct TimesTableFields {
  std::string Reserved;
  std::string Passes;
  std::string Diagnosis;
} fields;

// The digits as the last load found them, and whose record they are: what a run adds is
// measured against them.
std::string loaded_diagnosis;
long loaded_record = 0;

std::string times_table_path() { return unit_records_path("JYOU31", kTimesTableExtension); }

void extend_times_table_file() {
  grow_record_file(kTimesTableFile, times_table_path(),
                   std::string(4, '\0') + std::string(kDiagnosisLength, '0'));
}

// The two sheets differ only in colours; the screen sheet also blanks two strips.
struct SheetColours {
  int title, numbers, low, middle, high, learner;
};
constexpr SheetColours kScreenColours = {4, 7, 1, 6, 2, 5};
constexpr SheetColours kPaperColours = {1, 0, 5, 4, 2, 1};

// The operations of the sheet on the window (nullptr) or on a printer.
void sheet_colour(Printer* p, int text) {
  if (p) {
    set_colour(*p, text);
  } else {
    set_colour(text);
  }
}
void sheet_locate(Printer* p, int column, int row) {
  if (p) {
    locate_cursor(*p, column, row);
  } else {
    locate_cursor(column, row);
  }
}
template <class... A>
void sheet_print(Printer* p, const A&... a) {
  const std::vector<PrintItem> items{PrintItem(a)...};
  if (p) {
    print_items(*p, items);
  } else {
    print_items(items);
  }
}
template <class... A>
void sheet_print_using(Printer* p, const std::string& tmpl, const A&... a) {
  const std::vector<PrintItem> items{PrintItem(a)...};
  if (p) {
    print_using_items(*p, tmpl, items);
  } else {
    print_using_items(tmpl, items);
  }
}

int digit_colour(const SheetColours& c, const std::string& digit) {
  const double v = to_number(digit);
  return v <= 2 ? c.low : (v <= 5 ? c.middle : c.high);
}

const std::string& learner_name_entry() {
  static const std::string none;
  const int n = shared.UserNumber;
  return n >= 0 && n <= 100 ? main_state.LearnerNames[n] : none;
}

void draw_sheet(Printer* p, const SheetColours& c, bool blank_strips) {
  sheet_colour(p, c.title);
  sheet_locate(p, 7, 0);
  sheet_print(p, "=== かけ算九九(しんだん) ===");
  if (blank_strips) {
    locate_cursor(7, 1);
    BOX0(2, 0);
    locate_cursor(5, 11);
    BOX0(34, 0);
  }
  sheet_colour(p, c.numbers);
  for (int k = 1; k <= 9; ++k) {
    sheet_locate(p, 6 + 3 * k, 1);
    sheet_print(p, k, kSemi);
  }
  const std::string& diagnosis = shared.TimesTableDiagnosis;
  for (int t = 2; t <= 9; ++t) {
    sheet_colour(p, c.numbers);
    sheet_locate(p, 4, t);
    sheet_print_using(p, "#の段 ", t, kSemi);
    for (int m = 1; m <= 9; ++m) {
      std::string d = substring(diagnosis, (t - 2) * 10 + m, 1);
      sheet_colour(p, digit_colour(c, d));
      if (d.empty()) d = " ";  // a short text keeps the digits under their headers
      sheet_print(p, d + "  ", kSemi);
    }
  }
  sheet_colour(p, c.learner);
  sheet_locate(p, 4, 11);
  sheet_print_using(p, "## 番                    (##/32)", shared.UserNumber,
                    record_state.TimesTablePasses, kSemi);
  const std::string& name = learner_name_entry();
  sheet_locate(p, 18 - text_length(name) / 2, 11);
  sheet_print(p, "[", left_text(name, 16), "]", kSemi);
}

}  // namespace

void open_times_table_file() {
  const std::string path = times_table_path();
  open_file(record_file_name(path, kTimesTableLength), kModeRandom, kTimesTableFile);
  field_record(kTimesTableFile,
               {{&fields.Reserved, 2}, {&fields.Passes, 2}, {&fields.Diagnosis, kDiagnosisLength}});
  extend_times_table_file();
}

void load_times_table_record() {
  if (!is_recorded_learner()) return;
  open_times_table_file();
  get_record(kTimesTableFile, record_number());
  close_file(kTimesTableFile);
  shared.TimesTableDiagnosis = fields.Diagnosis;
  loaded_diagnosis = fields.Diagnosis;
  loaded_record = record_number();
  record_state.TimesTablePasses = unpack_int16(fields.Passes);
}

namespace {

int digit_value(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// What the run added to each digit since the load of record k (0 to 9 each); the run's digits as
// they stand when no load of this record came before.
std::string added_digits(long k) {
  const std::string& run = shared.TimesTableDiagnosis;
  const bool loaded = loaded_record == k && loaded_diagnosis.size() == run.size();
  std::string added(kDiagnosisLength, '0');
  for (size_t i = 0; i < added.size() && i < run.size(); ++i) {
    const int was = loaded ? digit_value(loaded_diagnosis[i]) : 0;
    added[i] = static_cast<char>('0' + std::clamp(digit_value(run[i]) - was, 0, 9));
  }
  return added;
}

}  // namespace

void add_times_table_digits(const std::string& added, int passes) {
  open_times_table_file();
  const long k = record_number();
  update_record_in_place(kTimesTableFile, k, open_times_table_file, [&] {
    get_record(kTimesTableFile, k);
    std::string digits = fields.Diagnosis;
    for (size_t i = 0; i < digits.size() && i < added.size(); ++i)
      digits[i] =
          static_cast<char>('0' + std::clamp(digit_value(digits[i]) + digit_value(added[i]), 0, 9));
    set_field(fields.Reserved, pack_int16(0));
    set_field(fields.Passes, pack_int16(std::clamp(passes, 0, 32767)));
    set_field(fields.Diagnosis, digits);
    put_record(kTimesTableFile, k);
  });
  close_file(kTimesTableFile);
}

void save_times_table_record() {
  // Not even opened for them: everyone (77) may run the unit before any record folder exists.
  if (main_state.RunSelection == 33 || !is_recorded_learner()) return;
  const long k = record_number();
  WaitingRun run = waiting_run_here(WaitingRun::kTimesTable);
  run.added = added_digits(k);
  std::string stored;  // the digits as this save left them
  save_or_keep(kTimesTableFile, run, [&] {
    add_times_table_digits(run.added, record_state.PassCount);
    stored = fields.Diagnosis;
  });
  // The next save measures what its run adds from what is stored now; a run that waits is
  // measured from the load, as the file still holds it.
  if (stored.empty()) return;
  shared.TimesTableDiagnosis = stored;
  loaded_diagnosis = stored;
  loaded_record = k;
}

void show_diagnosis_sheet() {
  fill_box(at(639, 479), at(0, 0), 0);
  draw_sheet(nullptr, kScreenColours, true);
}

namespace {

// The printable sheet: tenths of a millimetre, black on white, "ＭＳ 明朝" at size 24. The
// coordinate mode and colours stay as set; the font comes back.
void draw_printable(Printer* p) {
  if (p) {
    set_coordinate_mode(*p, 2);
    set_colour(*p, 0, 15, 0);
    clear_screen(*p);
  } else {
    set_coordinate_mode(2);
    set_colour(0, 15, 0);
    clear_screen();
  }
  const std::string face = p ? get_font_face(*p) : get_font_face();
  const int size = p ? get_font_size(*p) : get_font_size();
  if (p) {
    set_font_face(*p, "ＭＳ 明朝");
    set_font_size(*p, 24);
  } else {
    set_font_face("ＭＳ 明朝");
    set_font_size(24);
  }
  draw_sheet(p, kPaperColours, false);
  if (p) {
    set_font_face(*p, face);
    set_font_size(*p, size);
  } else {
    set_font_face(face);
    set_font_size(size);
  }
}

}  // namespace

void DRAW(Window& /*the one window*/) { draw_printable(nullptr); }
void DRAW(Printer& surface) { draw_printable(&surface); }

void print_diagnosis_sheet() {
  Printer printer;
  new_printer(printer);
  DRAW(window());  // the window shows the page while it prints
  select_printer(printer, "LPT1:");
  start_print_job(printer, "Sample");
  start_page(printer);
  DRAW(printer);
  end_page(printer);
  end_print_job(printer);
  release_printer(printer);
  set_coordinate_mode(1);
  set_colour(1, 0, 0);
  clear_screen();
}

void show_personal_record() {
  set_colour(5);
  locate_cursor(0, 7);
  BOX0(39, 0);
  print_text(spaces(12), "[ 個 人 記 録 ]", spaces(12));
  locate_cursor(30, 10);
  BOX0(3, 0);
  locate_cursor(7, 11);
  BOX0(30, 0);
  for (;;) {
    IN0(30, 10, 2, main_state.FieldUnitWord);
    if (shared.TypedText == "+") {
      print_diagnosis_sheet();
      show_diagnosis_sheet();
      continue;
    }
    const double typed = to_number(shared.TypedText);
    shared.UserNumber = store_int16(std::clamp(typed, -32768.0, 32767.0));
    if (!is_recorded_learner()) {
      shared.TypedText = "*START0";
      return;
    }
    read_unit_record();
    load_times_table_record();
    show_diagnosis_sheet();
    set_colour(7);
    locate_cursor(4, 10);
    print_text(" 番号は (0:中止  +:印刷)");
  }
}

}  // namespace pk
