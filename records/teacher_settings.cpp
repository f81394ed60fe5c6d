// The teacher's codes from RecordFolder\teacher.ini.
#include "records/teacher_settings.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/text.h"
#include "records/records.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kTeacherFile = 9;

// Characters the class record screen's answer field keeps as typed.
bool is_field_character(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ':';
}

// A single key that read_key gives as one printable byte; "0" is everyone's way to cancel.
bool is_key_character(char c) { return c > ' ' && c < 0x7F && c != '0'; }

bool all_of(const std::string& value, bool (*ok)(char)) {
  for (const char c : value) {
    if (!ok(c)) return false;
  }
  return true;
}

void take(std::string& setting, const std::string& value, size_t min_length, size_t max_length,
          bool (*ok)(char)) {
  if (value.size() >= min_length && value.size() <= max_length && all_of(value, ok))
    setting = value;
}

}  // namespace

TeacherSettings parse_teacher_settings(const std::string& text) {
  TeacherSettings s;
  // An editor's UTF-8 byte-order mark would hide the first line.
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = trim_text(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    const int eq = find_text(trimmed, "=");
    if (eq == 0) continue;
    const std::string key = lower_case(trim_text(left_text(trimmed, eq - 1)));
    const std::string value = trim_text(substring(trimmed, eq + 1));
    if (key == "aux_entry") {
      take(s.AuxMenuEntry, value, 2, 2, is_field_character);
    } else if (key == "grid_erase_entry") {
      take(s.GridEraseEntry, value, 1, 2, is_key_character);
    } else if (key == "grid_erase_keys") {
      take(s.GridEraseKeys, value, 2, 2, is_key_character);
    } else if (key == "grid_erase_code") {
      take(s.GridEraseCode, value, 2, 2, is_key_character);
    } else if (key == "aux_guard") {
      take(s.AuxGuard, value, 2, 2, is_key_character);
    }
  }
  return s;
}

TeacherSettings teacher_settings() {
  const std::string path = shared.RecordFolder + "\\" + kTeacherSettingsFile;
  // Unknown codes are empty: no key typed is one of them.
  const TeacherSettings unknown{.Known = false,
                                .AuxMenuEntry = "",
                                .GridEraseEntry = "",
                                .GridEraseKeys = "",
                                .GridEraseCode = "",
                                .AuxGuard = ""};
  if (!file_exists(path)) {
    // Missing from a folder that other accounts than its owner may change, the file may have
    // been moved away by a pupil's account (mv teacher.ini x), which would open the teacher's
    // screens with the published defaults: the codes are then unknown, as for a file this
    // account may not read, and the session's log says why, once a run.
    if (!others_may_remove_in(shared.RecordFolder)) return TeacherSettings{};
    static bool said = false;
    if (!said) {
      said = true;
      note_to_log("teacher.ini がありません: " + path +
                  " (グループの書けるフォルダ。先生のコードは使えません)");
    }
    return unknown;
  }
  std::string text;
  try {
    open_file(path, kModeRead, kTeacherFile);
    if (file_length(kTeacherFile) > kLongestSettingsFile) {
      close_file(kTeacherFile);
      if (!record_state.TeacherFileTooLargeSaid) {
        record_state.TeacherFileTooLargeSaid = true;
        message_box("設定", {"先生の設定ファイルが大きすぎます (1 MB まで)。", path,
                             "先生のコードは使えません。"});
      }
      return unknown;
    }
    while (!end_of_file(kTeacherFile)) text += line_input_file(kTeacherFile) + "\n";
  } catch (const PkError&) {
    // Kept from this account (or failing to be read): the codes stay unknown.
    close_file(kTeacherFile);
    return unknown;
  }
  close_file(kTeacherFile);
  return parse_teacher_settings(text);
}

}  // namespace pk
