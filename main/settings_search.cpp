// Finding the settings file at start-up, and the first start that creates it.
#include <array>
#include <vector>

#include "drill_common/pkw.h"
#include "main/settings.h"
#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/input_box.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr std::array<const char*, 9> kSettingsCandidates = {
    "d:\\pk\\menu.ini", "d:\\wex\\pk\\menu.ini", "c:\\wex\\pk\\menu.ini",
    "e:\\pk\\menu.ini", "f:\\pk\\menu.ini",      "g:\\pk\\menu.ini",
    "h:\\pk\\menu.ini", "i:\\pk\\menu.ini",      "j:\\pk\\menu.ini",
};

bool IsMissingPlace(int number) {
  return number == kErrFileNotFound || number == kErrPathNotFound || number == kErrDriveNotReady;
}

// Why a record folder cannot take the records: 0 when it can, kEmptyFolder, kNotAFolder,
// kShareNotConnected, kLinuxPath, or the error number of a folder out of reach (an unmapped
// drive, a missing folder, a name the file layer refuses).
constexpr int kEmptyFolder = -1;
constexpr int kNotAFolder = -2;
constexpr int kShareNotConnected = -3;
constexpr int kLinuxPath = -4;

// A folder of this computer written as Linux names it ("/srv/pk"): the program knows its folders
// only by drive letters.
bool IsLinuxPath(const std::string& value) {
  return FindPk(value) == 0 && value.find('/') != std::string::npos;
}

char DriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path[0] : 'c';
}

// The root of a drive, as the share's lines of records/record_paths.h take a folder on it.
std::string DriveRoot(char letter) { return std::string(1, letter) + ":\\"; }

// Drive C is this computer's own disk (its default folder, or PK_DRIVE_C): an empty one is new.
bool IsConnected(char letter) { return !share_is_away(DriveRoot(letter)); }

char UpperLetter(char letter) {
  return static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
}

// A drive mapped to a share that is not mounted, in a pupil's words: "D: に つながりません。" (a
// row holds no more than that beside an answer; the share's folder stands on a row of its own).
std::string NotConnectedLine(char letter) { return share_away_line(DriveRoot(letter)); }
std::string ShareFolderLine(char letter) { return share_folder_line(DriveRoot(letter)); }

// The same for the session's log, on one line with the folder and what was found in its place.
void LogNotConnected(char letter) {
  note_to_log(std::string(1, UpperLetter(letter)) + ": " + ShareFolderLine(letter) +
              " に つながりません。" +
              (drive_reach(letter) == DriveReach::kNotMounted
                   ? " (フォルダが空で、マウントされていません)"
                   : " (フォルダがありません)"));
}

int RecordFolderError(const std::string& folder) {
  if (folder.empty()) return kEmptyFolder;
  // Checked first: a folder made on an empty mount point would hold the records on this disk.
  if (!IsConnected(DriveLetter(folder))) return kShareNotConnected;
  try {
    if (folder_exists(folder) != 0) return 0;
    return file_exists(folder) ? kNotAFolder : kErrPathNotFound;
  } catch (const PkError& e) {
    return e.number();
  }
}

// What to do about a Linux path: the drive that maps its drill folder's parent, where that is
// plain ("/srv/pk" is d:\pk with PK_DRIVE_D=/srv).
std::string DriveForLinuxPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && lower_case(path.substr(slash)) == "/pk")
    return "PK_DRIVE_D=" + (slash == 0 ? std::string("/") : path.substr(0, slash)) +
           " で d:\\pk に なります。";
  return "PK_DRIVE_D=フォルダ で ドライブに。";
}

// The fault in lines for the screen, the first of them short enough to stand beside an answer
// of the first start. `folder` is the value as it stands (a Linux path as read).
std::vector<std::string> FolderFault(int error, const std::string& folder) {
  const char letter = DriveLetter(folder);
  if (error == kEmptyFolder) return {"01記録= が空です。"};
  if (error == kNotAFolder) return {"フォルダではありません。"};
  if (error == kShareNotConnected) return {NotConnectedLine(letter)};
  if (error == kLinuxPath) return {"ドライブ名で 書きます (d:\\pk)。", DriveForLinuxPath(folder)};
  if (error == kErrDriveNotReady && drive_reach(letter) == DriveReach::kUnmapped) {
    const std::string variable = "PK_DRIVE_" + std::string(1, UpperLetter(letter));
    return {std::string(1, UpperLetter(letter)) + ": は 未割り当て (" + variable + ")",
            variable + "=フォルダ で 割り当てます。"};
  }
  return {error_message(error)};
}

// The start stops: the lines at the top of the screen, then the message box with them.
[[noreturn]] void StopTheStart(const std::vector<std::string>& lines) {
  set_colour(2, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    locate_cursor(0, static_cast<int>(i));
    BOX0(40, 0);
    print_text(lines[i]);
  }
  stop_program(lines);
}

// A typed drill folder that is missing is made (one level); the error that keeps it from holding
// the records, 0 when none.
int MakeAnsweredFolder(const std::string& folder) {
  const int error = RecordFolderError(folder);
  if (error != kErrPathNotFound) return error;
  try {
    make_folder(folder);
  } catch (const PkError& e) {
    return e.number();
  }
  return 0;
}

// The mapped drives whose share is not there at this start (not mounted, or its folder gone).
std::vector<char> DrivesNotConnected() {
  std::vector<char> letters;
  for (char letter = 'a'; letter <= 'z'; ++letter)
    if (!IsConnected(letter)) letters.push_back(letter);
  return letters;
}

// The first mapped drive (C aside, this computer's own) whose share is there and holds a drill
// folder; 0 when none does.
char ShareWithDrillFolder() {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (letter == 'c' || drive_reach(letter) != DriveReach::kReachable) continue;
    try {
      if (folder_exists(std::string(1, letter) + ":\\pk") != 0) return letter;
    } catch (const PkError&) {
      // a drive the file layer cannot read is no drill folder to offer
    }
  }
  return 0;
}

// Above and below the first start's box: the drives not connected on row 3, their folders on
// row 4, the advice on row 10; or the share offered with its drill folder.
void ShowShares(const std::vector<char>& absent, char share, const std::string& share_folder) {
  if (!absent.empty()) {
    std::string letters, folders;
    for (char letter : absent) {
      letters += std::string(1, UpperLetter(letter)) + ": ";
      folders += ShareFolderLine(letter) + " ";
    }
    locate_cursor(0, 3);
    print_text(letters, "に つながりません。");
    locate_cursor(2, 4);
    print_text(folders);
    locate_cursor(0, 10);
    print_text("先生に 知らせてください。");
  } else if (share != 0) {
    locate_cursor(0, 3);
    print_text("共有 ", std::string(1, UpperLetter(share)), ": に ", share_folder,
               " が あります。");
    locate_cursor(2, 4);
    print_text(ShareFolderLine(share));
    locate_cursor(0, 10);
    print_text("この コンピュータだけ なら c:\\pk。");
  }
}

// The drill folder asked for until one can take the records (Esc ends the program); the answer
// made half-width and lower case.
std::string AskDrillFolder(int last_error) {
  // A share that is not mounted at this start is why no settings were found: the local default
  // taken with a bare Enter would send this computer's records to its own disk for good. The
  // pupil is told to fetch the teacher, and the box offers nothing to confirm.
  const std::vector<char> absent = DrivesNotConnected();
  for (char letter : absent) LogNotConnected(letter);
  // A share that is there with its drill folder is where the class's records go: offered, so
  // that one Enter does not keep them on this computer's disk, where the teacher never sees them.
  const char share = absent.empty() ? ShareWithDrillFolder() : 0;
  const std::string share_folder = share != 0 ? std::string(1, share) + ":\\pk" : "";
  const std::string offered = !absent.empty() ? "" : share != 0 ? share_folder : "c:\\pk";
  for (;;) {
    locate_cursor(0, 0);
    set_colour(2);
    print_text("設定ファイル(menu.ini)がありません。", last_error);
    ShowShares(absent, share, share_folder);
    std::string answer = input_box("ドリルの場所名　(ドリルのアイコン→右クリック→リンク先）",
                                   "LANなし→「OK」(場所名＝ドリルのリンク先)", offered);
    answer = lower_case(to_half_width(answer));
    if (answer == kEscText) end_program();
    if (IsLinuxPath(answer)) {
      locate_cursor(0, 2);
      BOX0(40, 0);
      print_text(answer, "  ", FolderFault(kLinuxPath, answer).front());
    }
    if (FindPk(answer) == 0) continue;
    // The folder must take the records at every later start: a drive that is not mapped or a
    // folder that cannot be made is refused here, with the reason, and asked again.
    const int error = MakeAnsweredFolder(CutAfterPk(answer));
    if (error == 0) return answer;
    locate_cursor(0, 2);
    BOX0(40, 0);
    print_text(CutAfterPk(answer), "  ", FolderFault(error, CutAfterPk(answer)).front());
  }
}

// The settings of a first start, with the drill folder answered, written to c:\pk\menu.ini.
void WriteFirstSettings(const std::string& answer) {
  MainState& m = main_state;
  m.BaseSettings[1] = m.BaseSettings[2] = CutAfterPk(answer);
  if (folder_exists("c:\\pk") == 0) make_folder("c:\\pk");
  if (folder_exists("c:\\pk\\box") == 0) make_folder("c:\\pk\\box");
  m.BaseSettings[3] = "1";
  m.BaseSettings[4] = "1";
  m.BaseSettings[5] = "20";
  m.SettingsPath = "c:\\pk\\menu.ini";
  for (int k = 1; k <= 10; ++k) m.BaseSettingsAsRead[k] = m.BaseSettings[k];
  const std::array<const char*, 11> defaults = {
      "るぴなさん", "1", "1  1  21 41 61 81 101", "", "", "", "目次有", "名前無", "", "", "年組有"};
  for (int k = 1; k <= 11; ++k) m.OperationSettings[k] = defaults[k - 1];
  ApplySettings();
  shared.ProgramFolder = "c:\\pk";
  WriteSettings(false);
  locate_cursor(0, 1);
  print_text(m.BaseSettings[1] + "\\box\\bu.wav", "c:\\pk\\box\\bu.wav");
}

void FirstStart(int last_error) { WriteFirstSettings(AskDrillFolder(last_error)); }

// A grade, class or highest class that is no whole number from 1 to `highest` (a hand-edited
// file: "abc", "0", "1E999") falls back to its first-start value, so no learner's record lands
// in another class's block and every class can be entered. A value with more than digits keeps
// only its number: the grade and class name the learning log's file ("1\..\x" would steer it).
std::string UsableNumber(const std::string& text, long highest, const std::string& fallback) {
  const double v = SettingNumber(text);
  if (!(v >= 1 && v <= highest && v == static_cast<long>(v))) return fallback;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return text;
  return std::to_string(static_cast<long>(v));
}

// Records kept anywhere but the school's folder would be lost to the class, and the next write
// of the settings would store the wrong folder for good: such a folder stops the start.
// `as_read` is the value of 01記録= in the file, which a Linux path is shown as.
void CheckRecordFolder(const std::string& as_read) {
  const std::string value = to_half_width(as_read);
  const bool linux_path = IsLinuxPath(value);
  const int error = linux_path ? kLinuxPath : RecordFolderError(shared.RecordFolder);
  if (error == 0) return;
  const std::string shown = linux_path ? value : shared.RecordFolder;
  if (error == kShareNotConnected) LogNotConnected(DriveLetter(shared.RecordFolder));
  std::vector<std::string> lines = {"記録フォルダ(01記録=)が使えません。", "01記録=" + shown};
  for (const std::string& line : FolderFault(error, shown)) lines.push_back(line);
  lines.push_back(main_state.SettingsPath);
  StopTheStart(lines);
}

}  // namespace

void ShowSettingsWriteNote() {
  set_colour(1, 0);
  locate_cursor(0, 11);
  BOX0(12, 0);
  print_text(main_state.SettingsPath + ">書");
}

void WriteSettings(bool with_note) {
  if (!with_note) {
    WriteSettingsFile();  // the first start: without its file the next start asks again
    return;
  }
  ShowSettingsWriteNote();
  try {
    WriteSettingsFile();
  } catch (const PkError& e) {
    // A settings file or folder the IT person made read-only: the choice holds for this run,
    // only the next start does not remember it. Said once; the pupil carries on.
    close_file(1);  // a write that failed midway leaves the old file whole
    MainState& m = main_state;
    if (m.SettingsUnwritable) return;
    m.SettingsUnwritable = true;
    message_box("設定", {"設定ファイルに書き込めません。", m.SettingsPath,
                         error_message(e.number()), "選んだ単元や組は、次の起動には残りません。"});
  }
}

namespace {

// Opens SettingsPath as file 1: 0 when it opened, else the error of a place that is missing.
// Any other error stops the start.
int OpenSettingsCandidate() {
  MainState& m = main_state;
  try {
    // Each candidate stands where the one before stood: its cells are blanked first, so that
    // the path tried last reads whole beside the first start's box.
    BOX0(text_length(m.SettingsPath) + 4, 0);
    print_text(m.SettingsPath);
    open_file(m.SettingsPath, 1, 1);
  } catch (const PkError& e) {
    if (!IsMissingPlace(e.number())) {
      print_text(e.number(), m.SettingsPath);
      stop_program();
    }
    return e.number();
  }
  return 0;
}

// Reads the settings file open as file 1, or stops the start saying why it cannot.
void ParseOpenedSettings() {
  const MainState& m = main_state;
  if (file_length(1) > kLongestSettingsFile) {
    // No editor makes such a file: it is kept as it is, and the start stops saying why.
    close_file(1);
    stop_program(m.SettingsPath + " は大きすぎます (1 MB まで)。");
  }
  bool parsed = false;
  try {
    parsed = ParseSettings();
  } catch (const PkError& e) {
    print_text(e.number(), m.SettingsPath);
    stop_program();
  }
  // Kept as it is: the IT person saves it again in an encoding the program reads.
  if (!parsed)
    StopTheStart({"設定ファイルが UTF-16 です。", "シフトJIS か UTF-8 で 保存してください。",
                  m.SettingsPath});
}

// The settings of the first place that holds them, each place tried shown; the first start
// when none does.
void SearchSettings() {
  MainState& m = main_state;
  set_colour(1, 0);
  locate_cursor(0, 11);
  print_text("設定>読");
  m.SearchCount = 0;
  m.SettingsPath = "c:\\pk\\menu.ini";
  for (;;) {
    const int failed = OpenSettingsCandidate();
    if (failed == 0) {
      ParseOpenedSettings();
      return;
    }
    print_text("");
    m.SettingsPath = kSettingsCandidates[m.SearchCount];
    set_colour(1, 0);
    locate_cursor(7, 11);
    BOX0(33, 0);  // to the screen's edge: a longer path's "ﾁｪｯｸ" before it leaves nothing
    print_text(m.SearchCount, "回→", m.SettingsPath, "ﾁｪｯｸ");
    if (m.SearchCount > 7) {
      FirstStart(failed);
      return;
    }
    ++m.SearchCount;
  }
}

// The class and the folders the rest of the program uses, from the settings as read.
void TakeSettings() {
  MainState& m = main_state;
  m.BaseSettings[3] = UsableNumber(m.BaseSettings[3], 6, "1");
  m.BaseSettings[4] = UsableNumber(m.BaseSettings[4], 99, "1");
  m.BaseSettings[5] = UsableNumber(m.BaseSettings[5], 99, "20");
  // A learning grade beyond any number would end the program at the first unit.
  if (SettingNumber(m.LearningGrade) < 0) m.LearningGrade = "1";
  m.ClassGrade = m.BaseSettings[3];
  m.ClassNumber = m.BaseSettings[4];
  const std::string as_read = m.BaseSettings[1];
  shared.RecordFolder = CutAfterPk(lower_case(to_half_width(as_read)));
  m.BaseSettings[1] = m.BaseSettings[2] = shared.RecordFolder;
  shared.ProgramFolder = CutAfterPk(m.SettingsPath);
  close_file(1);
  CheckRecordFolder(as_read);
}

}  // namespace

void ReadSettings() {
  SearchSettings();
  TakeSettings();
}

}  // namespace pk
