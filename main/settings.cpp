#include "main/settings.h"

#include <vector>

#include "main/catalogue.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr const char* kDefaultSlotFields = "1  1  21 41 61 81 101";

// Slot of a key line: the number its first two bytes spell. A number outside the table (a
// hand-edited file) gives -1 and the line is dropped rather than ending the program.
int KeySlot(const std::string& line, int table_size) {
  const long slot = round_whole(to_number(left_text(line, 2)));
  return (slot < 0 || slot >= table_size) ? -1 : static_cast<int>(slot);
}

// A header ends in "]" as a character of its own, not as the second byte of a double-byte one.
bool IsHeader(const std::string& line) {
  if (line.empty() || line.back() != ']') return false;
  size_t i = 0;
  while (i + 1 < line.size()) i += is_lead_byte(static_cast<unsigned char>(line[i])) ? 2 : 1;
  return i == line.size() - 1;
}

std::string KeyValue(const std::string& line) {
  const int eq = find_text(1, line, "=");
  return eq == 0 ? line : substring(line, eq + 1);
}

// Overwrites field k (three characters at 3k+1) of SlotFields with the current slot text.
void PutSlotField(std::string& fields, int k, const std::string& slot_text) {
  replace_substring(fields, 3 * k + 1, "   ");
  replace_substring(fields, 3 * k + 1, slot_text, 3);
}

}  // namespace

double SettingNumber(const std::string& text) {
  try {
    return to_number(text);
  } catch (const PkError&) {
    return -1;
  }
}

int FindPk(const std::string& text) {
  // Walk by characters: a "\\" that is the second byte of a double-byte character is no separator.
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "\\pk") == 0) return static_cast<int>(i) + 1;
    i += is_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return 0;
}

std::string CutAfterPk(const std::string& text) {
  const int p = FindPk(text);
  return p == 0 ? left_text(text, 2) : left_text(text, p + 2);
}

namespace {

// Whether a settings file's first line (as read, its byte-order mark with it) is UTF-16.
bool IsUtf16(const std::string& first_line) {
  if (first_line.size() < 2) return false;
  if (first_line.compare(0, 2, "\xFF\xFE") == 0 || first_line.compare(0, 2, "\xFE\xFF") == 0)
    return true;
  // Without its mark: ASCII with a zero byte before or after each character.
  return (first_line[0] != '\0') != (first_line[1] != '\0');
}

}  // namespace

bool ParseSettings() {
  MainState& m = main_state;
  for (int k = 1; k <= 15; ++k) {
    m.BaseSettings[k].clear();
    m.BaseSettingsAsRead[k].clear();
    m.OperationSettings[k].clear();
    m.OperationSettingsAsRead[k].clear();
  }
  // Read whole first (the search has refused a file above 1 MB): a file saved by a Linux editor
  // is UTF-8, told only by all of its lines, and is read as the cp932 it stands for. The program
  // writes cp932 back, as the file has always been.
  std::vector<std::string> lines;
  Utf8Judge judge;
  while (!end_of_file(1)) {
    lines.push_back(line_input_file(1));
    judge.add(lines.back());
  }
  // No line of a UTF-16 file reads as a key: read on, it would stop at an empty 01記録=.
  if (!lines.empty() && IsUtf16(lines.front())) {
    close_file(1);
    return false;
  }
  if (judge.is_utf8())
    for (std::string& line : lines) line = cp932_of_utf8_text(line);
  std::string section;
  for (const std::string& line : lines) {
    if (IsHeader(line)) {
      section = line;
      continue;
    }
    if (section == "[基本設定]") {
      const int slot = KeySlot(line, static_cast<int>(m.BaseSettings.size()));
      if (slot >= 0) m.BaseSettings[slot] = m.BaseSettingsAsRead[slot] = KeyValue(line);
    } else if (section == "[動作設定]") {
      const int slot = KeySlot(line, static_cast<int>(m.OperationSettings.size()));
      if (slot >= 0) m.OperationSettings[slot] = m.OperationSettingsAsRead[slot] = KeyValue(line);
    }
  }
  ApplySettings();
  return true;
}

void ApplySettings() {
  MainState& m = main_state;
  m.PersonalName = m.OperationSettings[1];
  m.LearningGrade = m.OperationSettings[2];
  const long grade = round_whole(SettingNumber(m.BaseSettings[3]));
  m.CurrentSlotText =
      (grade >= 0 && grade <= 6)
          ? trim_text(substring(m.OperationSettings[3], static_cast<int>(3 * grade + 1), 3))
          : std::string();
  m.SlotFields = m.OperationSettings[3];
  m.ContentsMode = m.OperationSettings[7];
  m.NameMode = m.OperationSettings[8];
  // A slot that names no catalogue entry (a hand-edited file) reads as slot 0: no unit.
  const long slot = round_whole(to_number(m.CurrentSlotText));
  m.SlotCode = (slot >= 0 && slot <= 120) ? catalogue.Code[slot] : std::string();
  m.RecordGrouping = m.OperationSettings[9];
  m.Setting10 = m.OperationSettings[10];
  m.ClassDisplay = m.OperationSettings[11];
  close_file(1);
}

void WriteSettingsFile() {
  MainState& m = main_state;
  open_file(m.SettingsPath, 11, 1);
  print_to_file(1, "[基本設定]");
  print_to_file(1, "01記録=" + m.BaseSettings[1]);
  print_to_file(1, "02問題=" + m.BaseSettings[2]);
  print_to_file(1, "03年=" + m.BaseSettings[3]);
  print_to_file(1, "04組=" + m.BaseSettings[4]);
  print_to_file(1, "05組mx=" + m.BaseSettings[5]);
  print_to_file(1, "06番=" + m.BaseSettings[6]);
  print_to_file(1, "[動作設定]");
  print_to_file(1, "01個人名=" + m.PersonalName);
  print_to_file(1, "02[学習年]=" + m.LearningGrade);
  if (m.SlotFields.empty()) m.SlotFields = kDefaultSlotFields;
  long grade = round_whole(to_number(m.BaseSettings[3]));
  if (grade < 0 || grade > 6) grade = 0;
  // A field list cut short by hand is padded so that the grade's field exists.
  if (text_length(m.SlotFields) < 3 * grade + 3)
    m.SlotFields += spaces(static_cast<int>(3 * grade + 3) - text_length(m.SlotFields));
  PutSlotField(m.SlotFields, 0, m.CurrentSlotText);
  PutSlotField(m.SlotFields, static_cast<int>(grade), m.CurrentSlotText);
  print_to_file(1, "03単元No=" + m.SlotFields);
  print_to_file(1, "04[表題]=" + m.CurrentTitle);
  print_to_file(1, "05[ファイル]=" + m.SlotCode);
  print_to_file(1, "06[モード]=0");
  print_to_file(1, "07目次[有,無,選]=" + m.ContentsMode);
  print_to_file(1, "08名前[有,無]=" + m.NameMode);
  print_to_file(1, "09表示[M,W, ]=" + m.RecordGrouping);
  print_to_file(1, "10=" + m.Setting10);
  print_to_file(1, "11年組[有,無]表示=" + m.ClassDisplay);
  for (int i = 0; i < 4; ++i) print_to_file(1, "-");
  for (int k = 1; k <= 15; ++k) m.OperationSettings[k] = m.OperationSettingsAsRead[k];
  close_file(1);
}

}  // namespace pk
