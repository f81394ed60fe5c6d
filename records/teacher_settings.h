// The teacher's codes: the keystrokes that open the teacher's screens from a pupil's screens.
//
// They live in RecordFolder\teacher.ini, beside the record files, so that every workstation of a
// school that shares the record folder uses the same codes (menu.ini is per workstation and its
// lines are fixed). The file is optional: without it, or for a line that is missing or not
// usable, the default below is in force. A teacher.ini that this account may not read (the
// teacher's account owns it, mode 600: the way to keep the codes from pupils' accounts), or one
// larger than any settings file (kLongestSettingsFile), leaves the codes unknown: no code opens
// anything, and the rest of the program carries on. It is read each time one of its codes is
// checked, so a change takes effect at the next check, without a restart.
// docs/teacher-settings.md is the teacher's description.
//
// Lines are "key=value" (cp932 or plain ASCII); blanks around key and value are ignored, and
// lines starting with ";" or "#" are comments. The codes are kept as typed, in clear: each is
// two keystrokes, which no hash would protect, and a teacher must be able to read and change
// them with any text editor.
#pragma once
#include <string>

namespace pk {

struct TeacherSettings {
  // False when teacher.ini could not be read: every code below is then unknown and matches
  // nothing typed.
  bool Known = true;
  // aux_entry: typed in the class record screen's field (two characters the field takes as
  // typed: digits, "+", "-", ".", ":"), it opens the auxiliary menu. Shown on that screen.
  std::string AuxMenuEntry = "+-";
  // grid_erase_entry: typed at a grid unit's set prompt (one or two printable characters other
  // than "0" and the blank), it opens the grid record erase.
  std::string GridEraseEntry = "+";
  // grid_erase_keys: the two keys the erase takes on its blank grey screen before it shows
  // anything (printable characters other than "0" and the blank).
  std::string GridEraseKeys = "*/";
  // grid_erase_code: the two keys of the erase's password prompt (the same characters).
  std::string GridEraseCode = "97";
  // aux_guard: the two keys the auxiliary menu's entry screen asks for ("パスワードは？") before
  // it opens the teacher's screen (the same characters).
  std::string AuxGuard = "97";
};

constexpr const char* kTeacherSettingsFile = "teacher.ini";

// What a wrong password costs, at the auxiliary menu's guard and at the grid record erase alike:
// a pause (in hundredths of a second) before the screen gives up, and after this many wrong tries
// in a run the screen opens nothing until the program starts again.
constexpr int kWrongCodePause = 300;
constexpr int kWrongCodeTries = 3;

// The codes in force: RecordFolder\teacher.ini read now, the defaults where it says nothing. A
// file too large is said once a run, in a message naming it.
TeacherSettings teacher_settings();
// The same from a file's text (tests and the reader above).
TeacherSettings parse_teacher_settings(const std::string& text);

}  // namespace pk
