// The settings file menu.ini: parse, apply, write, and the search with the first start.
#pragma once
#include <string>

namespace pk {

// Reads file number 1 (open for reading) into the settings tables, then applies them. A file
// saved as UTF-16 (a Windows editor's "Unicode") is not read: file 1 is closed and false comes
// back.
bool ParseSettings();
// Copies the used values into the main state; closes file number 1.
void ApplySettings();
// The note "<SettingsPath>>書" at row 11, shown before a write from the menus.
void ShowSettingsWriteNote();
// Writes the settings file this computer read, SettingsPath, whole (not the sounds' folder,
// which the sound check may move to the record folder: the next start reads this file); with_note
// (the writes from the menus) prints the note at row 11 first, and a write that fails (a read-only
// file or folder, a full disk) does not end the program: the run goes on with its choice, and a
// message says so once.
void WriteSettings(bool with_note);
// The write itself, without the note.
void WriteSettingsFile();
// Finds and reads the settings, or creates them at the first start; derives the folders.
void ReadSettings();

// The number a setting's text spells (to_number), or -1 for one beyond any number ("1E999"),
// which hand-edited files hold and which must not end the program.
double SettingNumber(const std::string& text);

// Byte position of the first "\pk" that starts on a character boundary; 0 when none.
int FindPk(const std::string& text);
// Keeps text up to and including its first "\pk"; without one, its first two bytes.
std::string CutAfterPk(const std::string& text);

}  // namespace pk
