// Record numbers, the growth of record files, the unit record and the name record.
#include <algorithm>
#include <limits>

#include "drill_common/pkw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

RecordState record_state;

void reset_record_state() { record_state = RecordState{}; }

namespace {

constexpr int kLearnerNameWidth = 18;

// A value as a 16-bit field can hold it.
int16_t clamp16(double v) { return store_int16(std::clamp(v, -32768.0, 32767.0)); }

long block_base() {
  const long cls = static_cast<long>(to_number(main_state.ClassNumber));
  const long grade = static_cast<long>(to_number(main_state.ClassGrade));
  return (cls - 1) * 300 + (grade - 1) * 50;
}

std::string unit_record_path() {
  return unit_records_path(main_state.CurrentCode, kUnitRecordExtension);
}

// Where read_unit_record and read_name_record start: colour and cursor in any case, the text
// only outside the teacher's screens.
void show_reading_status() {
  set_colour(1, 0);
  locate_cursor(0, 11);
  if (record_state.KeptFontSize == 0) {
    BOX0(12, 0);  // over the "RF open" of the file before
    print_text("記録読取", kSemi);
  }
}

}  // namespace

long record_number(int learner) { return block_base() + learner; }
long record_number() { return record_number(shared.UserNumber); }
long grade_block_end() { return block_base() + 50; }

std::string record_file_name(const std::string& dos_path, int length) {
  const size_t at = dos_path.size() >= 2 && dos_path[1] == ':' ? 2 : 0;
  return dos_path.substr(0, at) + "(" + std::to_string(length) + ")" + dos_path.substr(at);
}

void grow_record_file(int number, const std::string& dos_path, const std::string& empty_record) {
  grow_record_file_to(number, dos_path, empty_record, record_number(), grade_block_end());
}

void grow_record_file_to(int number, const std::string& dos_path, const std::string& empty_record,
                         long needed, long block_end) {
  const long length = static_cast<long>(empty_record.size());
  for (int tries = 1;; ++tries) {
    // A file an erasure moved away since it was opened is let go for the one its place holds now
    // (made afresh when none): growth, and what is read next, go there.
    if (!still_at_its_path(number)) reopen_record_file(number);
    if (record_count(number) > needed) return;
    try {
      // The records missing at the moment of the write, measured by the file layer's append:
      // growth never lands on a record another workstation wrote after this one counted.
      append_to_file(dos_path, [&](long size) {
        const long present = (size + length - 1) / length;
        if (present >= block_end) return std::string();
        // A partial last record (a file some other program cut short) is completed with the empty
        // record's own bytes (a name's blanks), so that the empty records start at their offsets.
        const long cut = size % length;
        std::string data = cut == 0 ? std::string() : empty_record.substr(static_cast<size_t>(cut));
        data.reserve(data.size() + static_cast<size_t>((block_end - present) * length));
        for (long k = present; k < block_end; ++k) data += empty_record;
        return data;
      });
      return;
    } catch (const PkError& e) {
      // Gone from its place between the opening and the growth: moved away by an erasure.
      if (e.number() != kErrPathNotFound || tries == 1000) throw;
    }
  }
}

void repeat_until_done(const std::string& file, const std::function<bool()>& attempt,
                       const std::function<void()>& between) {
  for (int tries = 1; !attempt(); ++tries) {
    if (tries == kMostRepeats)
      raise_error(kErrDeviceIO, "the record file keeps being moved away or taken over: " + file);
    between();
  }
}

void update_record_in_place(int number, long k, const std::function<void()>& reopen,
                            const std::function<void()>& change) {
  repeat_until_done(
      "file " + std::to_string(number), [&] { return with_record_locked(number, k, change); },
      [&] {
        close_file(number);
        reopen();
      });
}

void show_record_status(const std::string& text) {
  if (record_state.KeptFontSize != 0) return;
  set_colour(1, 0);
  locate_cursor(0, 11);
  BOX0(12, 0);
  print_text(text, kSemi);
}

// --- Unit records ------------------------------------------------------------------------------

void open_unit_record_file() {
  show_record_status("RF open");
  const std::string path = unit_record_path();
  try {
    ensure_folder(unit_records_folder());
    record_state.RecordPathTail = path.substr(std::min<size_t>(2, path.size()));
    open_file(record_file_name(path, kUnitRecordLength), kModeRandom, kUnitRecordFile);
    UnitRecordFields& f = record_state.unit_fields;
    field_record(kUnitRecordFile, {{&f.LevelAndBest, 2},
                                   {&f.PassAndFail, 2},
                                   {&f.StudySeconds, 2},
                                   {&f.MarksHigh, 2},
                                   {&f.MarksLow, 2}});
    grow_record_file(kUnitRecordFile, path, std::string(kUnitRecordLength, '\0'));
  } catch (const PkError& e) {
    // A record file that cannot be opened (a file where its folder should be, a folder closed to
    // this account) is named in the message, with what the pupil is to do.
    if (!e.advice().empty()) throw;
    throw PkError(e.number(), e.detail(),
                  {path, "この記録を 使えません。先生に 知らせてください。"});
  }
}

void get_unit_record() { get_record(kUnitRecordFile, record_number()); }

std::string decode_pass_marks(int16_t marks_low, int16_t marks_high) {
  std::string marks;
  for (const int16_t word : {marks_low, marks_high}) {
    const auto bits = static_cast<uint16_t>(word);
    for (int bit = 15; bit >= 0; --bit) marks += (bits >> bit & 1) ? '1' : '0';
  }
  return marks;
}

void decode_unit_record() {
  RecordState& r = record_state;
  const UnitRecordFields& f = r.unit_fields;
  // A record another program wrote (or a damaged one) may hold values no save writes: each is
  // kept inside its range, so that no level makes a time limit run out at once.
  const auto within = [](int v, int low, int high) {
    return static_cast<int16_t>(std::clamp(v, low, high));
  };
  r.MarksLow = unpack_int16(f.MarksLow);
  r.MarksHigh = unpack_int16(f.MarksHigh);
  r.StudySeconds = within(unpack_int16(f.StudySeconds), 0, 32767);
  const int pass_and_fail = unpack_int16(f.PassAndFail);
  r.PassCount = within(pass_and_fail / 1000, 0, 32);
  r.FailCount = within(pass_and_fail % 1000, 0, 765);
  const int level_and_best = unpack_int16(f.LevelAndBest);
  r.TimeLevel = within(level_and_best / 1000, 0, 25);
  shared.BestScore = within(level_and_best % 1000, 0, 999);
  r.PassMarks = decode_pass_marks(r.MarksLow, r.MarksHigh);
  int passed = 0;
  for (const char c : r.PassMarks) passed += c == '1';
  r.PassedSets = static_cast<int16_t>(passed);
}

void encode_unit_record() {
  RecordState& r = record_state;
  UnitRecordFields& f = r.unit_fields;
  encode_pass_marks();
  const int best = std::clamp<int>(shared.BestScore, 0, 999);
  set_field(f.LevelAndBest, pack_int16(clamp16(r.TimeLevel * 1000.0 + best)));
  set_field(f.PassAndFail, pack_int16(clamp16(r.PassCount * 1000.0 + r.FailCount)));
  set_field(f.StudySeconds, pack_int16(r.StudySeconds));
  set_field(f.MarksHigh, pack_int16(r.MarksHigh));
  set_field(f.MarksLow, pack_int16(r.MarksLow));
}

void update_unit_record(const std::function<void()>& change) {
  const long k = record_number();
  update_record_in_place(kUnitRecordFile, k, open_unit_record_file, [&] {
    get_record(kUnitRecordFile, k);
    decode_unit_record();
    change();
    encode_unit_record();
    put_record(kUnitRecordFile, k);
  });
}

void read_unit_record() {
  show_reading_status();
  open_unit_record_file();
  get_unit_record();
  close_file(kUnitRecordFile);
  decode_unit_record();
}

void encode_pass_marks() {
  RecordState& r = record_state;
  // Character 1 of each group of 16 is the word's sign bit.
  const auto word = [&r](size_t first) {
    uint16_t bits = 0;
    for (size_t j = 0; j < 16; ++j) {
      if (first + j < r.PassMarks.size() && r.PassMarks[first + j] == '1')
        bits |= static_cast<uint16_t>(1u << (15 - j));
    }
    return static_cast<int16_t>(bits);
  };
  r.MarksLow = word(0);
  r.MarksHigh = word(16);
}

// --- Name records ------------------------------------------------------------------------------

void open_name_record_file() {
  show_record_status("nRF open");
  const std::string path = name_record_path();
  record_state.RecordPathTail = path.substr(std::min<size_t>(2, path.size()));
  open_file(record_file_name(path, kNameRecordLength), kModeRandom, kNameRecordFile);
  NameRecordFields& f = record_state.name_fields;
  field_record(kNameRecordFile, {{&f.ExtraSeconds, 2}, {&f.LearnerName, kLearnerNameWidth}});
  grow_record_file(kNameRecordFile, path, empty_name_record());
}

std::string empty_name_record() { return std::string(2, '\0') + spaces(kLearnerNameWidth); }

int16_t typed_extra_seconds(const std::string& text) {
  double v = 0;
  try {
    v = to_number(text);
  } catch (const PkError&) {
    v = std::numeric_limits<double>::max();  // digits beyond any number: capped below
  }
  // Stored in 16 bits: a larger number typed is kept as the largest the record holds; extra
  // seconds below 0 would shorten every time limit, down to none.
  return store_int16(std::clamp(v, 0.0, 32767.0));
}

void read_name_record() {
  if (shared.UserNumber == kEveryone) return;
  show_reading_status();
  open_name_record_file();
  get_record(kNameRecordFile, record_number());
  close_file(kNameRecordFile);
  RecordState& r = record_state;
  r.ExtraSeconds = stored_extra_seconds();
  r.LearnerName = r.name_fields.LearnerName;
}

int16_t stored_extra_seconds() {
  return std::max<int16_t>(unpack_int16(record_state.name_fields.ExtraSeconds), 0);
}

std::string storable_name(std::string name) {
  for (char& c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"') c = '\'';
    if (b < 0x20 || b == 0x7F) c = ' ';
  }
  return name;
}

void save_name_record(const std::string& typed) {
  // 77 (everyone) and other numbers that are no learner's would land on another learner's slot.
  if (!is_recorded_learner()) return;
  std::string name = typed;
  int16_t extra = 0;
  const int plus = find_text(5, typed, "+");  // a "+" in the first four bytes is part of the name
  if (plus > 0) {
    name = left_text(typed, plus - 1);
    extra = typed_extra_seconds(substring(typed, plus));
  }
  open_name_record_file();
  RecordState& r = record_state;
  set_field(r.name_fields.LearnerName, storable_name(name));
  set_field(r.name_fields.ExtraSeconds, pack_int16(extra));
  put_record(kNameRecordFile, record_number());
  close_file(kNameRecordFile);
  r.LearnerName = r.name_fields.LearnerName;
  r.ExtraSeconds = stored_extra_seconds();
}

}  // namespace pk
