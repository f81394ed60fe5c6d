// The teacher's auxiliary menu 「 補 助 」 and the screens behind it, one file a screen.
//
// The class record screen opens the menu (RunAuxiliaryMenu) when its field gets the entry code;
// behind a two-key password the window grows to the teacher's screen (800 x 600, font 16: cells
// of 8 x 16 pixels, 100 columns and 37 rows) with the range header on row 1, which names the
// school grade, class, learning grade and unit the screens work on. Every screen returns to the
// menu; the menu's "0" gives the pupil's window back. The header writes the main program's
// values at once (main_state.ClassGrade, ClassNumber, LearningGrade, CurrentSlot, CurrentCode);
// the learning loop goes on with the grade, class and slot it leaves, and puts its own unit's
// code back.
//
// The screens read each record file once per drawing (records/record_blocks.h) and close it
// before they wait for a key. No screen arms an error handler: a file error ends the program
// with the platform's message, as on every record screen; only the erasures and the correction
// go on when the record folder's share has gone away (ShareReached).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/numbers.h"
#include "records/record_blocks.h"

namespace pk {

struct TeacherState {
  // --- the menu ---
  std::string MenuKey;  // the key WaitMenuKey read last (special keys as one control character)
  // The entries of the menu's three columns as last listed (1 to 7; 0 unused).
  std::array<std::string, 8> MainMenuItems{};
  std::array<std::string, 8> SubMenuItems{};
  std::array<std::string, 8> ThirdMenuItems{};
  int GuardFailures = 0;          // wrong passwords at the entry screen since the program started
  std::string EraseScope;         // "単元" or "全部", for the record erasure
  std::string NameDisplayMarker;  // "NAME" before the names display

  // --- the range header ---
  int HeaderField =
      4;  // 1 school grade, 2 class, 3 learning grade, 4 unit: what Up and Down change
  std::array<int, 5> HeaderFieldColumn = {0, 2, 6, 16, 26};  // the marker column of fields 1-4
  int HeaderGrade = 0;  // numeric copies taken when the menu opens, changed only by the editor
  int HeaderClass = 0;
  int HeaderLearningGrade = 0;
  int HeaderUnit = 0;  // the unit's position 1 to 20 in its learning grade; 0 none chosen
  std::string HeaderUnitTitle;
  std::string TypeColumnHeader;  // the heading of the eight question types over 32 pass marks

  // --- the shared routines ---
  std::string DisplayName;  // ReadLearnerName
  std::string PageKey;      // WaitAnyKey
  std::string PageReply;    // AskNextPage: "RETURN" to end the listing
  int RecordSeconds = 0;    // DecodeCounts
  int RecordPasses = 0;
  int RecordFailures = 0;
  int16_t SplitSeconds = 0;   // SplitPassAndFail (with record_state.PassCount and FailCount)
  std::string SavedUnitCode;  // SaveCurrentUnit
  std::string SavedSlot;
};

extern TeacherState teacher;
void reset_teacher_state();

// The teacher's screen for as long as it lives: window 800 x 600 filled black, KeptFontSize
// holding the font size it found, font 16. When it ends, however the menu ends, the font, the
// window size and the colours it found come back and KeptFontSize is 0 again (the record
// files' status lines show again); what is on the screen stays for the next screen to draw over.
class TeacherMode {
 public:
  TeacherMode();
  ~TeacherMode();
  TeacherMode(const TeacherMode&) = delete;
  TeacherMode& operator=(const TeacherMode&) = delete;

 private:
  int font_size_;
  int width_;
  int height_;
  int text_colour_;
  int background_colour_;
  int drawing_colour_;
  int palette_mode_;
};

// --- The menu (auxiliary_menu.cpp) ---------------------------------------------------------------

// Called by the class record screen: the entry screen and its password, then the teacher's
// screen and its menu until "0" at the first column.
void RunAuxiliaryMenu();
// Polls read_key until it gives a key, which it keeps in MenuKey.
void WaitMenuKey();
// The value of a key as a menu choice: 1 to 9 for a digit, 0 for anything else.
int MenuKeyValue(const std::string& key);
// A column's entries: `items` takes the texts as entries 1 to n (the rest empty), printed in the
// colours in force at (column, 3 + n).
void ListMenuColumn(std::array<std::string, 8>& items, std::span<const char* const> texts,
                    int column);

// --- The range header (range_header.cpp) -------------------------------------------------------

void InitRangeHeader();
// The header line at (2, 1) in text colour 6, with `klass` as the class.
void PrintRangeHeaderLine(double klass);
// The rule line (a blank and 39 "*") at (0, 0) and (0, 2), each over a blank row.
void PrintRuleLines();
// "↓" in text colour 7 at the current field's column of row 2.
void PrintFieldMarker();
// One step of the header for an arrow key (Right, Left: the field; Up, Down: its value); any other
// key changes nothing.
void EditRangeHeader(const std::string& key);
// The catalogue's title and code of a slot; empty for a slot outside 0 to 120.
std::string SlotTitle(int slot);
std::string SlotCode(int slot);
// Whether a code names a unit whose record file the screens may open ("-", "－" and "" do not).
bool NamesUnit(const std::string& code);

// --- Shared routines (teacher_routines.cpp) ----------------------------------------------------

// DisplayName from a 20-byte name record: the name without blanks around it, or the number of
// UserNumber followed by "番さん" when it holds none.
void ReadLearnerName(const std::string& name_record);
// Polls read_key until it gives a key, kept in PageKey; draws nothing.
void WaitAnyKey();
// Runs a screen's work on the record files; when it meets the record folder's share away (gone
// while the menu is open), every file is closed, rows 22 and 23 name the drive and its folder as
// the start does ("D: に つながりません。") and false is returned: the menu goes on. kWaitForKey
// waits for a key first (for a screen that returns to the menu, which draws over it). Other file
// errors end the program with their message.
enum class AfterShareAway { kWaitForKey, kStayOnScreen };
bool ShareReached(const std::function<void()>& work, AfterShareAway after);
// RecordSeconds, RecordPasses and RecordFailures of a 10-byte unit record.
void DecodeCounts(const std::string& unit_record);
// SplitSeconds and record_state.PassCount, FailCount of a 10-byte unit record.
void SplitPassAndFail(const std::string& unit_record);
// Keep and put back the range header's unit around a walk through the catalogue.
void SaveCurrentUnit();
void RestoreCurrentUnit();
// "(↓：次，  ０：終わり)" at (30, 24) in text colour 5 and a key: PageReply "RETURN" for "0".
void AskNextPage();
// The current class's block of the header's unit record file, read in one read: opened as
// open_unit_record_file opens it (made and grown), read, closed. Zeros without opening any file
// while the header names no unit, so that no record file "-.RF" or ".RF" is made.
RecordBlock ReadUnitBlock();
// The current class's block of name.RF, opened (made and grown), read and closed.
RecordBlock ReadNameBlock();

// --- The walk of the catalogue (catalogue_walk.cpp) ---------------------------------------------

// Running totals of the summaries: whole numbers, exact however large a school's totals grow.
struct SummaryTotals {
  int64_t runs = 0;
  int64_t seconds = 0;
};

// What a summary does on the walk through the catalogue's six pages of 20 slots.
struct CatalogueWalk {
  // Each unit file's blocks of every school grade of classes 1 to 20, else the class's block.
  bool every_class = false;
  int blank_column = 0;  // every line starts blanked with BOX0 of this width at this column
  int blank_width = 0;
  std::function<void(int page)> page_head;
  // A line of a unit: its slot, its row (2 to 21), the page, its file's records.
  std::function<void(int slot, int row, int page, const RecordBlock& file)> unit_line;
  std::function<void(int page)> page_foot;
};

// The passes, failures and seconds of learners 1 to 49 of the block of class `klass` and school
// grade `grade` of a unit file's blocks of every class; false, adding nothing, when the file ends
// before that block's learner 49 (the classes after it lie further on and are missing too).
struct BlockSums {
  int64_t passes = 0;
  int64_t failures = 0;
  int64_t seconds = 0;
};
bool SumClassBlock(const RecordBlock& file, int klass, int grade, BlockSums& sums);

// The grade and school summaries' page head (the page's grade, then `heading`, at (0, 1) in blue)
// and foot (the runs, minutes and hours of every unit so far at (0, 24) in green).
void print_grade_page_head(int page, const char* heading);
void print_hours_foot(const SummaryTotals& totals);

// SaveCurrentUnit; for each page its head, its lines (an empty slot's line stays blank; for every
// other slot CurrentCode is the slot's code and its record file is opened as
// open_unit_record_file opens it, made and grown, what the line adds read in one read, and
// closed) and its foot, then
// AskNextPage; after page 6 "０：終わり" and a key. RestoreCurrentUnit on every way out.
void WalkCatalogue(const CatalogueWalk& walk);

// --- Class records: [1] 学級記録 ----------------------------------------------------------------

void ShowClassTimeTable();  // (1) minutes, passes, failures and best score of 49 learners
void DrawClassSetTable();
void ShowClassSetTable();   // (2) the 32 pass marks, drawn again while the teacher watches
void ShowClassPassGraph();  // (3) a bar of passes per learner, learners 1-20 and 21-50
// (4) every unit of the catalogue with one digit per learner: its passes, the tens as colour.
void ShowClassUnitTotals();
void DrawUnitPassRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals);

// --- Totals: [2] 記録集計 -----------------------------------------------------------------------

// (1) one learner of the class in every unit; the learner's number is typed at (25, 0).
void ShowLearnerSummary();
void DrawLearnerSummaryRow(int slot, int row, int page, const RecordBlock& file,
                           SummaryTotals& totals);
// (2) the class's runs and minutes in every unit.
void ShowClassSummary();
// (3) the hours of each of the school grade's 20 classes in every unit.
void ShowGradeSummary();
void DrawGradeSummaryRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals);
// (4) the passes and hours of each school grade in every unit.
void ShowAllGradesSummary();
void DrawAllGradesSummaryRow(int slot, int row, const RecordBlock& file, SummaryTotals& totals);

// --- Record maintenance: [3] 記録整理 ---------------------------------------------------------

// (1) the pass marks and best scores of the class's 49 learners in the header's unit.
void CorrectRecords();
// (2) "1": the header's unit's record file, after its path and a "5".
void EraseCurrentUnit();
// (2) "2", "3": the unit's record files (EraseScope "単元") or every unit's ("全部").
void EraseUnitRecords();
// (3) "3": name.RF.
void EraseNames();
// The steps they share: the "5" that erases (the key stays in MenuKey), the target's lines, and
// the move of the header unit's files (".RF", and ".RF2" of JYOU31) into RFnBack.
bool ConfirmErasure();
// Row 18: that every grade's and class's `what` ("この単元の 記録", "名前") goes to the backup,
// since one file holds them all.
void SayEveryClassGoes(const std::string& what);
// A line of the erasure ("単元 KA11", "名前") in the class's learning log.
void LogErasure(const std::string& what);
void ShowErasureTarget();
bool MoveUnitFilesToBackup();  // false: the unit has no record file
// RFnBack made when missing, and the temporary files of copies and rewrites left there and in
// RecordFolder by a kill an hour or more ago removed.
void PrepareBackupFolder();
// Whether the open record file `number` holds nothing but records equal to `empty_record` (or
// zero bytes), read piece by piece.
bool HoldsNoRecord(int number, const std::string& empty_record);
// The backup moved into RFnBack\<yyyymmdd-hhmmss> (the moment of now; "-2", "-3" ... when that
// folder holds the name already).
void RetireBackup(const std::string& backup);
// The file at `source` renamed to `backup`, under a lock of the whole file; an existing backup
// (or a link or FIFO at its name) is retired first. A file that holds no record displaces no
// backup that exists: it is deleted (moved into the dated folder as "<name>.empty" where the lock
// is a lock file). Only the file the lock holds is moved; false when no file stands at `source`.
bool MoveToBackup(const std::string& source, const std::string& backup,
                  const std::string& empty_record);

// --- Displays: [4] 設定表示 ---------------------------------------------------------------------

// (1) the class's learning log, ten numbered lines a page.
void ShowLearningLog();
// (2) the catalogue, a page of 20 slots per grade.
void ShowContents();
void DrawContentsPage(int grade);
// (3) the names and extra seconds of a grade and class chosen with the arrow keys.
void ShowNames();
void DrawNamesPage(int grade, int klass);
void DrawNamesHeading(int grade, int klass);
// (4) the lines of RecordFolder\menu.ini.
void ShowSettingsFile();

}  // namespace pk
