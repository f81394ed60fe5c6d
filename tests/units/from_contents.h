// A unit as a pupil reaches it in the whole program: the settings open the contents on the unit's
// slot, the batches queued with keys() take the program past the grade entry, the learner and the
// set prompts, a scripted pupil answers the unit, and the run stops at the first prompt with no
// batch left. After it: the learner's record in the unit's file.
//
//   using Slots = FromContentsTest;
//   TEST_F(Slots, Su3SetTwentyFivePasses) {
//     const UnitSlot s = {3, 45, "SU3", 25};
//     EXPECT_EQ(play_slot(s, [](int c, int r) { return su3::answer(c, r) + "<Enter>"; }), -1);
//     expect_saved_pass(s);
//   }
//
// Tests that play other learners, sets or batches queue them with enter_set() and keys() and
// call play() with the run's differences.
#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/main/program_session.h"
#include "tests/units/unit_test.h"

namespace pk {

// The unit in a slot of a grade's contents and the set a test plays of it.
struct UnitSlot {
  int grade, slot;
  const char* code;
  int set;
};

// What the pupil answers in a run.
enum class Asks {
  kField,          // every open answer field off the prompt
  kQuestion,       // every wait under a question number in the header, a field showing or not
                   // (one-key answers show none)
  kQuestionField,  // an open field under a question number (the challenges' screens)
  kGrid,           // the grid's open answer field
};

// A run of the whole program into one unit.
struct ContentsRun {
  int grade = 1, slot = 1;  // the contents open on this slot of the grade
  bool sounds = false;      // the three wave files in c:\pk\box, so the sounds play
  Pupil pupil{};            // the keys at each place it answers; "" types nothing now
  Asks asks = Asks::kField;
  int think_seconds = 0;            // the pupil's keys arrive this much later
  std::function<void()> at_wait{};  // looks at every wait the program makes (screens in passing)
};

// The five fields of a learner's record of class 1; `stored` false when the file does not reach it.
struct LearnerRecord {
  bool stored = false;
  int level_and_best = -1;       // the time level x 1000 + a challenge's best score
  int passes_and_failures = -1;  // the passes x 1000 + the failures
  int seconds = -1;
  uint32_t marks = 0;  // a bit for each set passed
};

class FromContentsTest : public ProgramTest {
 protected:
  // The first wait (the grade entry) and every prompt take the next batch; the pupil answers
  // where `run.asks` says; every other wait is waited out. The program's result, -1 when stopped.
  int play(const ContentsRun& run) {
    mkdirs(run.sounds ? "/c/pk/box" : "/c/pk");
    put("/c/pk/menu.ini", settings_file(run.grade, run.slot));
    if (run.sounds) {
      for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"})
        put(std::string("/c/pk/box/") + name,
            bytes_of("/../../" + std::string(PK_WAVE_DIR) + "/" + name));
    }
    answers = 0;
    bool started = false;
    int idles = 0;
    return run_entry(program_main, [&] {
      if (session_->backend.has_scripted_input()) return;
      // A run that neither ends nor stops waiting for answers is a failure, not a hang.
      if (++idles > 200000 || answers > 1000) throw IdleStop{};
      if (run.at_wait) run.at_wait();
      int column = -1, row = -1;
      const bool field = open_field(column, row);
      if (!started || (field && is_prompt(column, row))) {
        started = true;
        if (batches_.empty()) throw IdleStop{};
        type_next_batch();
      } else if (asked(run.asks, field)) {
        ++answers;
        const int64_t at = session_->clock.local_ms() + run.think_seconds * 1000LL;
        for (InputEvent& e : script_keys(cp932_to_utf8(run.pupil(column, row)))) {
          if (run.think_seconds > 0) {
            session_->backend.queue_at(at, std::move(e));
          } else {
            session_->backend.queue(std::move(e));
          }
        }
      }
    });
  }

  // The grade entry passed with the slot of the settings chosen in the contents, `learner` and
  // set `set` entered: the batches of a run that stops back at the learner prompt.
  void enter_set(int learner, const std::string& set) {
    keys("0<Enter>");
    keys(std::to_string(learner) + "<Enter>");
    keys(set + "<Enter>");
  }

  // A fresh start that plays set `s.set` of the slot's unit for learner 5, `pupil` answering
  // every open field.
  int play_slot(const UnitSlot& s, const Pupil& pupil) {
    TearDown();
    SetUp();
    enter_set(5, std::to_string(s.set));
    return play({.grade = s.grade, .slot = s.slot, .pupil = pupil});
  }

  // The learner prompt (or the set prompt beside it) of the start screen waits.
  static bool at_prompt() {
    int column = -1, row = -1;
    return open_field(column, row) && is_prompt(column, row);
  }

  // Learner `learner`'s record of class 1, grade `grade`, in c:\pk\RFn\CODE.RF (ten bytes a
  // learner, fifty learners a grade, each field a big-endian 16-bit number).
  LearnerRecord record_of(const std::string& code, int grade, int learner) {
    const std::string file = bytes_of("/c/pk/RFn/" + code + ".RF");
    const size_t at = static_cast<size_t>((grade - 1) * 50 + learner - 1) * 10;
    LearnerRecord r;
    if (file.size() < at + 10) return r;
    const auto field = [&](int i) {
      return static_cast<int16_t>((static_cast<unsigned char>(file[at + 2 * i]) << 8) |
                                  static_cast<unsigned char>(file[at + 2 * i + 1]));
    };
    r.stored = true;
    r.level_and_best = field(0);
    r.passes_and_failures = field(1);
    r.seconds = field(2);
    r.marks =
        static_cast<uint32_t>(field(3) & 0xFFFF) << 16 | static_cast<uint32_t>(field(4) & 0xFFFF);
    return r;
  }

  // The slot's unit ran and passed, and the learner's record holds the pass and the set's mark.
  void expect_saved_pass(const UnitSlot& s, int learner = 5) {
    EXPECT_EQ(main_state.CurrentSlot, s.slot);
    EXPECT_EQ(main_state.CurrentCode, s.code);
    EXPECT_TEXT(shared.RunResult, "合");
    const LearnerRecord r = record_of(s.code, s.grade, learner);
    ASSERT_TRUE(r.stored);
    EXPECT_EQ(r.passes_and_failures, 1000);  // one pass, no failure
    EXPECT_EQ(std::bitset<32>(r.marks).count(), 1u);
  }

  int answers = 0;  // the places the pupil answered in the last play

 private:
  static bool is_prompt(int column, int row) { return column == 31 && (row == 10 || row == 11); }
  static bool asked(Asks asks, bool field) {
    switch (asks) {
      case Asks::kField:
        return field;
      case Asks::kQuestion:
        return header_question() > 0;
      case Asks::kQuestionField:
        return field && header_question() > 0;
      case Asks::kGrid:
        return field && main_state.GridMode;
    }
    return false;
  }
};

}  // namespace pk
