// JYOU31: the nine lines of a set at each level, the chant of every product, the count of wrong
// answers in the learner's diagnosis (where, how much, capped, padded, never for everyone), the
// closing list, the time limit that fails a set without stopping it, Esc; and the diagnosis as the
// learning loop keeps it: saved after a set, shown with code 98, not saved after Esc.
#include "tests/units/from_contents.h"

namespace pk {

namespace {

// The question on row `row` as "(n)  t  ×  m  ＝" shows it; at level 4 the product stands after
// "＝" and the multiplier is asked.
struct Line {
  int n = 0;
  int t = 0;
  int m = 0;  // 0 at level 4
  int p = 0;  // 0 at levels 1 to 3
};
Line line_at(int row) {
  Line l;
  const std::vector<int> before = numbers_in(row, 11, 15);  // "(n)  t  ×  m"
  l.n = before.at(0);
  l.t = before.at(1);
  if (before.size() >= 3) {
    l.m = before[2];
  } else {
    l.p = static_cast<int>(number_at(row, 28, 4));
  }
  return l;
}
int right_answer(int row) {
  const Line l = line_at(row);
  return l.p > 0 ? l.p / l.t : l.t * l.m;
}

class Jyou31 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("JYOU31");
    shared.TimesTableDiagnosis = std::string(96, '0');
  }
  // The digit of t x m in the diagnosis.
  static char digit_of(int t, int m) {
    return shared.TimesTableDiagnosis.at(static_cast<size_t>((t - 2) * 10 + m - 1));
  }
  // A pupil who gives `wrong` wrong answers to the questions for which `miss` holds (by line),
  // and the right answer otherwise.
  static Pupil missing(std::function<bool(const Line&)> miss, int wrong = 1) {
    return [miss, wrong](int, int r) {
      if (miss(line_at(r)) && shared.MissCount < wrong) return keys_for(right_answer(r) + 10);
      return keys_for(right_answer(r));
    };
  }
};

TEST_F(Jyou31, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "   か け 算 (3年生)");
  EXPECT_TEXT(shared.HelpKey, "   か け 算 (3年生)");  // with its three blanks
  EXPECT_TEXT(shared.MenuLines[1], "[1] ２ の だ ん --------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ９ の だ ん --------");
  EXPECT_EQ(shared.ChallengeMark, "33");
}

TEST_F(Jyou31, TheFourLevelsOfATable) {
  struct Case {
    int sel;
    std::vector<int> multipliers;  // empty: a random order
    int field_column;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 30},
      {14, {9, 8, 7, 6, 5, 4, 3, 2, 1}, 30},  // the table of 5
      {23, {}, 30},
      {32, {}, 23},  // the table of 9, the multiplier asked
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sel);
    std::vector<int> asked;
    run_set(k.sel, [&](int c, int r) {
      const Line l = line_at(r);
      EXPECT_EQ(r, header_question() + 1);
      EXPECT_EQ(l.n, header_question());
      EXPECT_EQ(l.t, (k.sel - 1) / 4 + 2);
      EXPECT_EQ(c, k.field_column);
      asked.push_back(l.p > 0 ? l.p / l.t : l.m);
      if (r == 2) {
        EXPECT_TEXT(seen(0, 1, 7), "[" + std::to_string(k.sel) + "]1/9");
        if (k.sel == 1) {
          EXPECT_TEXT(seen(2, 11, 17), "(1)  2  ×  1  ＝");
          EXPECT_EQ(colour_at(11, 2), 6);
        }
      }
      if (r == 10 && k.sel == 32) shot("jyou31_level4");
      return keys_for(right_answer(r));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    if (!k.multipliers.empty()) {
      EXPECT_EQ(asked, k.multipliers);
    } else {
      std::vector<int> sorted = asked;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    for (int r = 0; r < 13; ++r) EXPECT_EQ(seen(r), "") << r;  // no misses, no list
    EXPECT_EQ(shared.TimesTableDiagnosis, std::string(96, '0'));
  }
}

TEST_F(Jyou31, TheChantOfEveryProduct) {
  // The times table as it is recited (with "が" below 10), table by table.
  const char* const kChants[8][9] = {
      {"にいちが", "ににんが", "にさんが", "にしが", "にご", "にろく", "にしち", "にはち", "にく"},
      {"さんいちが", "さんにが", "さざんが", "さんし", "さんご", "さぶろく", "さんしち", "さんぱ",
       "さんく"},
      {"しいちが", "しにが", "しさん", "しし", "しご", "しろく", "ししち", "しは", "しく"},
      {"ごいちが", "ごに", "ごさん", "ごし", "ごご", "ごろく", "ごしち", "ごは", "ごっく"},
      {"ろくいちが", "ろくに", "ろくさん", "ろくし", "ろくご", "ろくろく", "ろくしち", "ろくは",
       "ろっく"},
      {"しちいちが", "しちに", "しちさん", "しちし", "しちご", "しちろく", "しちしち", "しちは",
       "しちく"},
      {"はちいちが", "はちに", "はちさん", "はちし", "はちご", "はちろく", "はちしち", "はっぱ",
       "はっく"},
      {"くいちが", "くに", "くさん", "くし", "くご", "くろく", "くしち", "くは", "くく"},
  };
  for (int t = 2; t <= 9; ++t) {
    SCOPED_TRACE(t);
    std::vector<std::string> hints;
    run_set(4 * (t - 2) + 1, [&](int, int r) {
      if (shared.MissCount == 0) return keys_for(right_answer(r) + 1);
      hints.push_back(cp932_to_utf8(seen(r, 1, 10)));
      return keys_for(right_answer(r));
    });
    ASSERT_EQ(hints.size(), 9u);
    for (int m = 1; m <= 9; ++m) {
      EXPECT_EQ(hints[m - 1], cp932_to_utf8(kChants[t - 2][m - 1])) << t << " x " << m;
    }
  }
}

TEST_F(Jyou31, EveryWrongAnswerCountsAtItsProduct) {
  struct Case {
    const char* name;
    int sel;
    std::function<bool(const Line&)> miss;
    int wrong;
    int t, m;
    char before, after;
  };
  const Case cases[] = {
      {"level 1, once", 1, [](const Line& l) { return l.m == 1; }, 1, 2, 1, '0', '1'},
      {"level 2, twice", 6, [](const Line& l) { return l.m == 9; }, 2, 3, 9, '4', '6'},
      {"level 4: the table shown and the multiplier asked", 24,
       [](const Line& l) { return l.p == 42; }, 3, 7, 6, '0', '3'},
      {"an 8 goes to 9", 31, [](const Line& l) { return l.m == 8; }, 1, 9, 8, '8', '9'},
      {"a 9 stays 9", 31, [](const Line& l) { return l.m == 8; }, 3, 9, 8, '9', '9'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    shared.TimesTableDiagnosis = std::string(96, '0');
    shared.TimesTableDiagnosis[static_cast<size_t>((k.t - 2) * 10 + k.m - 1)] = k.before;
    std::string expected = shared.TimesTableDiagnosis;
    expected[static_cast<size_t>((k.t - 2) * 10 + k.m - 1)] = k.after;
    run_set(k.sel, missing(k.miss, k.wrong));
    EXPECT_EQ(shared.TimesTableDiagnosis, expected);
    EXPECT_TEXT(shared.RunResult, k.wrong == 3 ? "不" : "合");  // the third gives it up
  }
}

TEST_F(Jyou31, ADiagnosisTheRecordDidNotFill) {
  // Empty before any load, or damaged: the field is made up to 96 digits, a character that is
  // no digit counts as 0, and nothing is written past its end.
  struct Case {
    std::string before;
    std::string after;
  };
  std::string damaged = std::string(96, 'x');
  std::string damaged_after = damaged;
  damaged_after[0] = '1';
  const Case cases[] = {
      {"", "1" + std::string(95, '0')},
      {"23", "33" + std::string(94, '0')},
      {damaged, damaged_after},
  };
  for (const Case& k : cases) {
    shared.TimesTableDiagnosis = k.before;
    run_set(1, missing([](const Line& l) { return l.m == 1; }));
    EXPECT_EQ(shared.TimesTableDiagnosis, k.after);
  }
}

TEST_F(Jyou31, EveryoneTogetherCountsNothing) {
  shared.UserNumber = 77;
  bool hinted = false;
  run_set(1, [&](int, int r) {
    if (r == 3 && shared.MissCount == 0) return keys_for(right_answer(r) + 1);
    if (r == 3) hinted = seen(3, 1, 10) == "ににんが";
    return keys_for(right_answer(r));
  });
  EXPECT_TRUE(hinted);  // the chant is shown all the same
  EXPECT_EQ(shared.TimesTableDiagnosis, std::string(96, '0'));
  for (int r = 0; r < 13; ++r) EXPECT_EQ(seen(r), "") << r;  // no list
}

TEST_F(Jyou31, TheClosingListOfTheMissedProducts) {
  run_set(29, missing([](const Line& l) { return l.m == 7 || l.m == 2; }));
  EXPECT_TEXT(seen(1, 4), "くに" + spaces(10) + "9 × 2 =18");
  EXPECT_TEXT(seen(2, 4), "くしち" + spaces(8) + "9 × 7 =63");
  EXPECT_EQ(colour_at(4, 1), 3);
  EXPECT_EQ(seen(3), "");
  EXPECT_TEXT(seen(0, 15), "練習しよう");
  EXPECT_TEXT(seen(11, 15), "(0:おわり)");
  EXPECT_EQ(colour_at(15, 0), 7);
  shot("jyou31_closing_list");
}

TEST_F(Jyou31, NoChantAtLevelFourButInTheList) {
  std::string hint = "?";
  run_set(4, [&](int, int r) {
    const Line l = line_at(r);
    if (l.p == 10 && shared.MissCount == 0) return keys_for(1);
    if (l.p == 10) hint = seen(r, 1, 10);
    return keys_for(right_answer(r));
  });
  EXPECT_EQ(hint, "");
  EXPECT_TEXT(seen(1, 4), "にご" + spaces(10) + "2 × 5 =10");
}

TEST_F(Jyou31, WordedAsTheUnitBeforeLeftIt) {
  for (int prompt : {0, 1}) {
    SCOPED_TRACE(prompt);
    shared.RetryPrompt = static_cast<float>(prompt);
    std::string message;
    run_set(1, [&](int, int r) {
      if (r == 2 && shared.MissCount == 0) return keys_for(9);
      if (r == 2) message = seen(0, 30, 10);
      return keys_for(right_answer(r));
    });
    EXPECT_TEXT(message, prompt == 0 ? "大きい" : "もういちど");
    EXPECT_EQ(shared.RetryPrompt, prompt);
  }
}

TEST_F(Jyou31, AQuestionGivenUpFailsTheSetWhichGoesOn) {
  run_set(5, missing([](const Line& l) { return l.m == 1; }, 3));
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(digit_of(3, 1), '3');
}

TEST_F(Jyou31, TheTimeLimitFailsTheSetWithoutStoppingIt) {
  std::vector<std::string> messages;
  run_set(9,
          [&](int, int r) {
            messages.push_back(seen(0, 30, 10));
            type_at_second(3, keys_for(right_answer(r)));
            return std::string();
          },
          {.time_limit = 10});
  EXPECT_EQ(questions.size(), 9u);
  EXPECT_EQ(messages[5], "");  // "時間です" is blanked at once
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
}

TEST_F(Jyou31, EscEndsTheSetWithoutTheList) {
  run_set(1, [](int, int r) {
    if (r == 2) return keys_for(right_answer(r) + 1) + keys_for(right_answer(r));
    if (r == 4) return std::string("<Esc>");
    return keys_for(right_answer(r));
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(digit_of(2, 1), '1');  // counted in memory; the record keeping does not keep it
  EXPECT_TEXT(seen(2, 1, 10), "にいちが");
  EXPECT_EQ(seen(0, 15, 10), "");
}

// The diagnosis as the learning loop keeps it, from the contents menu of grade 3.
class Jyou31Record : public FromContentsTest {
 protected:
  // Starts at slot 41 (JYOU31) for learner 3 and plays set 1, 2 x 1 answered 5 first; `esc` ends
  // the set at its third question. Stops when the learner prompt comes back.
  void play_set_one(bool esc) {
    enter_set(3, "1");
    bool missed = false;
    play({.grade = 3, .slot = 41, .pupil = [&](int, int row) {
            std::string answer = std::to_string(2 * (row - 1)) + "<Enter>";
            if (row == 2 && !missed) answer = "5<Enter>";
            missed = true;
            if (esc && row == 4) answer = "<Esc>";
            return answer;
          }});
  }
  // A new start of the program on the same drives and files.
  void restart() {
    discard_open_files();
    reset_shared_state();
    reset_main_state();
    reset_record_state();
    session_.reset();  // the old session gives the backend back before the new one takes it
    session_ = std::make_unique<HeadlessSession>(9, 0, 0);
    batches_.clear();
  }
  // The diagnosis of record 103 (class 1, grade 3, learner 3) of JYOU31.RF2: bytes 5 to 100.
  std::string record_103() {
    const std::string file = bytes_of("/c/pk/RFn/JYOU31.RF2");
    return file.size() >= 103 * 100 ? file.substr(102 * 100 + 4, 96) : "";
  }
};

TEST_F(Jyou31Record, ASetSavesTheDiagnosisWhichCode98Shows) {
  play_set_one(false);
  EXPECT_EQ(record_103(), "1" + std::string(95, '0'));
  // The program again, on the same record folder: code 98 and learner 3 show the sheet, with 1
  // under "1" on the line of the table of 2.
  restart();
  keys("0");
  keys("<Enter>");
  keys("98<Enter>");
  keys("3<Enter>");
  run();
  // (row() is UTF-8.)
  EXPECT_EQ(row(0), cp932_to_utf8("       === かけ算九九(しんだん) ==="));
  EXPECT_EQ(row(1).rfind("          1  2  3", 0), 0u) << row(1);
  EXPECT_EQ(row(2).rfind(cp932_to_utf8("    2の段 1  0  0"), 0), 0u) << row(2);
  EXPECT_EQ(row(3).rfind(cp932_to_utf8("    3の段 0  0  0"), 0), 0u) << row(3);
}

TEST_F(Jyou31Record, EscSavesNothing) {
  play_set_one(true);
  EXPECT_EQ(record_103(), std::string(96, '0'));
}

}  // namespace
}  // namespace pk
