// What every unit of PK_UNITS gets without a test of its own. Prepared through the dispatch: a
// title that fits the learner-prompt frame, eight menu lines "[k] …" that fit beside the set grid
// (the grid units have none), a challenge mark of the known kinds, and a help keyword whose page
// the build wrote (the grid units set none: F1 opens the contents). Run alone: set 1 broken off
// with Esc at the unit's first wait for a key ends with the Esc status. Run from the contents for
// everyone together (learner 77), set 1 and back to the learner prompt: no record file is opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "main/catalogue.h"
#include "platform/files.h"
#include "tests/resources/help_index.h"
#include "tests/units/from_contents.h"
#include "units/units.h"

namespace pk {
namespace {

#define PK_UNIT_CODE(code) #code,
constexpr const char* kCodes[] = {PK_UNITS(PK_UNIT_CODE)};
#undef PK_UNIT_CODE

// The units whose first wait for a key is a pause that any key cuts short (TIMER0 before the
// first question asks): the first Esc only cuts the pause, the Esc at the next wait ends the set.
// Every other unit takes Esc at its first wait.
const std::set<std::string> kPauseFirst = {"BUNSU42", "BUNSU51"};

std::string help_dir() { return std::string(PK_SHARE_DIR) + "/pomorika/help/"; }

bool is_grid_unit(const std::string& code) { return code.rfind("M_", 0) == 0; }

// A record file of the record folder: a unit's .RF, .RF2 or .RF3 under RFn, the backups in
// RFnBack, name.RF and nameBack.RF, the learning log under REC.
bool is_record_file(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.find(".rf") != std::string::npos || path.find("/rfn") != std::string::npos ||
         path.find("/rec/") != std::string::npos;
}

int record_files_used() {
  int n = 0;
  for (const auto& [path, use] : file_use()) n += is_record_file(path);
  return n;
}

class EveryUnit : public FromContentsTest {
 protected:
  // Set 1 of the prepared unit, with the learning loop's presets, for learner 5: the pupil
  // presses Esc at each of the first `presses` waits for a key, then nothing. The EndStatus the
  // run leaves; "(no end)" when the unit never returns.
  std::string run_alone_to_esc(int presses) {
    shared.UserNumber = 5;
    shared.Selection = 1;
    shared.EndStatus = "";
    shared.RunResult = kPassed;
    shared.RunStart = static_cast<float>(timer_seconds());
    shared.RunTimeLimit = 900;
    clear_screen();
    int pressed = 0, idles = 0;
    const int ended = run_entry(
        [] {
          RunUnit();
          return 0;
        },
        [&] {
          if (session_->backend.has_scripted_input()) return;
          if (++idles > 100000) throw IdleStop{};
          if (pressed == presses) return;
          ++pressed;
          for (InputEvent& e : script_keys("<Esc>")) session_->backend.queue(std::move(e));
        });
    return ended == -1 ? "(no end)" : shared.EndStatus;
  }

  // From the contents on the unit's slot, `learner` and set 1; Esc at every wait of the run; true
  // when set 1 ran and the program came back to the learner prompt.
  bool run_set_one_from_contents(const std::string& code, int learner) {
    LoadCatalogue();
    int slot = 1;
    while (slot < 120 && catalogue.Code[slot] != code) ++slot;
    EXPECT_EQ(catalogue.Code[slot], code) << "not in the catalogue";
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings_file((slot - 1) / 20 + 1, slot));
    int stage = 0, idles = 0;
    bool back = false;
    reset_file_use();
    run_entry(program_main, [&] {
      if (session_->backend.has_scripted_input()) return;
      if (++idles > 100000) throw IdleStop{};
      const bool prompt = at_prompt();
      std::string keys = "<Esc>";
      if (stage == 0) {
        keys = "0<Enter>";  // the grade entry as the settings have it
      } else if (stage <= 2 && prompt) {
        keys = stage == 1 ? std::to_string(learner) + "<Enter>" : "1<Enter>";
      } else if (stage == 3 && prompt) {
        back = true;
        throw IdleStop{};
      }
      if (stage < 3 && (stage == 0 || prompt)) ++stage;
      for (InputEvent& e : script_keys(keys)) session_->backend.queue(std::move(e));
    });
    return back && main_state.RunSelection == 1;
  }
};

class EveryUnitOfTheCatalogue : public EveryUnit,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryUnitOfTheCatalogue, PreparesRunsAndKeepsNoRecordForEveryone) {
  const std::string code = GetParam();
  const bool grid = is_grid_unit(code);
  main_state.CurrentCode = code;
  shared.ChallengeMark.clear();
  PrepareUnit();

  // The title: at most 21 columns with its leading blanks, and something to read.
  EXPECT_FALSE(trim_text(shared.UnitTitle).empty());
  EXPECT_LE(text_length(shared.UnitTitle), 21) << cp932_to_utf8(shared.UnitTitle);
  // The menu lines: "[k] " and a text, at most 24 columns (printed from column 2, the set grid
  // from column 27).
  for (int k = 1; k <= 8; ++k) {
    const std::string& line = shared.MenuLines[k];
    SCOPED_TRACE(cp932_to_utf8(line));
    if (grid) {
      EXPECT_EQ(line, "") << k;
      continue;
    }
    EXPECT_EQ(line.substr(0, 4), "[" + std::to_string(k) + "] ");
    EXPECT_FALSE(trim_text(line.substr(std::min<size_t>(4, line.size()))).empty());
    EXPECT_LE(text_length(line), 24);
  }
  EXPECT_TRUE(shared.ChallengeMark == "" || shared.ChallengeMark == "33" ||
              shared.ChallengeMark == "33_1m")
      << shared.ChallengeMark;
  if (grid) {
    EXPECT_EQ(shared.HelpKey, "");
  } else {
    expect_help_page(help_dir(), shared.HelpKey);
  }

  EXPECT_EQ(run_alone_to_esc(kPauseFirst.count(code) > 0 ? 2 : 1), kEscText);

  TearDown();
  SetUp();
  EXPECT_TRUE(run_set_one_from_contents(code, kEveryone)) << "set 1 not run, or no way back";
  for (const auto& [path, use] : file_use()) EXPECT_FALSE(is_record_file(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryUnitOfTheCatalogue, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The check above sees record files where they are: a learner's run of the same unit reads them.
TEST_F(EveryUnit, ALearnersRunUsesRecordFiles) {
  ASSERT_TRUE(run_set_one_from_contents("SU7", 5));
  EXPECT_GT(record_files_used(), 0);
}

}  // namespace
}  // namespace pk
