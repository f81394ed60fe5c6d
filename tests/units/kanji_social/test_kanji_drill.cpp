// The kanji drill through the six units: what a set asks from its block, the arrangement of the
// choices, tries and the failure display, the ends of a run, typed answers through the input box,
// and grade 6's drawn blocks.
#include <algorithm>
#include <map>
#include <set>

#include "platform/headless.h"
#include "tests/units/kanji_social/kanji_pupil.h"

namespace pk::kanji_test {
namespace {

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}
std::vector<std::string> words_of(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> w;
  for (const auto& r : rows) w.push_back(r[0]);
  return w;
}

class KanjiDrill : public KanjiTest {
 protected:
  void SetUp() override {
    KanjiTest::SetUp();
    use(1);
  }
};

TEST_F(KanjiDrill, PrepareSetsTheTextsOfEachGrade) {
  struct Case {
    int grade;
    const char* title;
    const char* line5;
    const char* help;
  };
  for (const Case& c : {Case{1, "  か ん 字（１年生）", "[5] どのよみ,かん字(5)-", "漢字１年"},
                        Case{2, "  か ん 字（２年生）", "[5] なんかく -----------", "漢字２年"},
                        Case{3, "   漢   字  (３年生)", "[5] どの読み,漢字(5) --", "漢字３年"},
                        Case{4, "   漢   字  (４年生)", "[5] 部    首 ----------", "漢字４年"},
                        Case{5, "   漢   字  (５年生)", "[5] 部    首 ----------", "漢字５年"},
                        Case{6, "   漢   字  (６年生)", "[5] 部 首 は ----------", "漢字６年"}}) {
    SCOPED_TRACE(c.grade);
    use(c.grade);
    EXPECT_TEXT(shared.UnitTitle, c.title);
    EXPECT_TEXT(shared.MenuLines[5], c.line5);
    EXPECT_TEXT(shared.HelpKey, c.help);
    EXPECT_EQ(shared.ChallengeMark, "");
  }
  EXPECT_TEXT(shared.MenuLines[1], "[1] どの読み,漢字(1) --");
  EXPECT_TEXT(shared.MenuLines[8], "[8] 読みは(2) ---------");
}

TEST_F(KanjiDrill, ASetAsksItsBlocksRowsEachOnceShuffled) {
  struct Case {
    int set;
    size_t asked;  // "3,**": 3 of the 10 rows; "**": all of them
  };
  for (const Case& c : {Case{1, 3}, Case{8, 9}, Case{9, 10}, Case{20, 10}}) {
    SCOPED_TRACE(c.set);
    play_right(c.set);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    const std::vector<std::string> block = words_of(rows_of_set(c.set));
    const std::vector<std::string> words = asked_words();
    ASSERT_EQ(words.size(), c.asked);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), c.asked);
    for (const std::string& w : words)
      EXPECT_NE(std::find(block.begin(), block.end(), w), block.end()) << cp932_to_utf8(w);
    if (c.asked == block.size()) {
      EXPECT_EQ(sorted(words), sorted(block));
      EXPECT_NE(words, block);  // shuffled
    }
  }
}

TEST_F(KanjiDrill, TheRightNumberIsNeverTheSameTwiceRunning) {
  std::set<int> firsts;
  int questions = 0;
  for (int run = 0; run < 30; ++run) {  // 300 choice questions
    std::vector<int> numbers;
    play(9, [&](const Question& qn) {
      numbers.push_back(right_number(9, qn));
      return right(9, qn);
    });
    ASSERT_EQ(numbers.size(), 10u);
    questions += 10;
    firsts.insert(numbers.front());
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_NE(numbers[i], numbers[i - 1]) << run;
  }
  EXPECT_EQ(questions, 300);
  EXPECT_EQ(firsts, (std::set<int>{1, 2, 3}));  // the first of a run takes any number
}

TEST_F(KanjiDrill, ChoiceScreenShowsTheWordAndThreeNumberedChoices) {
  play(1, [&](const Question& qn) {
    if (qn.q == 1) {
      EXPECT_TEXT(seen(0, 1, 11), "[1]1/3");
      EXPECT_TEXT(seen(1, 2, 18), " 正しいのは 何番 ？");
      EXPECT_TEXT(seen(4, 3, 6), "[ 1 ]");
      for (int c = 0; c < 3; ++c)
        EXPECT_TEXT(seen(6 + 2 * c, 5, 5), "(" + std::to_string(c + 1) + ")");
      EXPECT_EQ(pixel(16, 250), 1);  // the grey dotted frame's left side
      shot("kanji1-set1");
    }
    return right(1, qn);
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

// What the failure display shows, read while the pause after a given-up question lasts.
std::string failure_display() {
  const std::string m = seen(0, 12, 28);
  const size_t at = m.find("答");
  return at == std::string::npos ? "" : m.substr(at);
}

TEST_F(KanjiDrill, TooManyMissesShowTheAnswerAndFailTheSet) {
  struct Case {
    int grade, set;
    int misses;  // before the question is given up
    std::string wrong;
  };
  for (const Case& c : {Case{1, 1, 2, "4<Enter>"},     // a choice from 4 to 9 is a miss
                        Case{6, 17, 2, "9<Enter>"},    // a radical: a choice like any other
                        Case{1, 21, 3, "99<Enter>"},   // stroke count
                        Case{1, 25, 3, "<Enter>"}}) {  // typed answer: OK with nothing
    SCOPED_TRACE(c.set);
    use(c.grade);
    std::string shown;
    std::string expected;
    int answers = 0;
    play(
        c.set,
        [&](const Question& qn) {
          ++answers;
          const std::vector<std::string> row = row_of(c.set, qn.word);
          expected = qn.kind == Kind::Choice    ? "答  " + std::to_string(right_number(c.set, qn))
                     : qn.kind == Kind::Strokes ? "答  " + row[1]
                                                : "答 " + row[1];
          return Answer{c.wrong, ""};
        },
        [&] {
          if (shown.empty()) shown = failure_display();
        });
    EXPECT_EQ(answers, c.misses);
    EXPECT_TEXT(shown, expected);
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(asked.size(), 1u);  // the next question's head ends the run
  }
}

TEST_F(KanjiDrill, AFailureOnTheLastQuestionEndsTheRunAtOnce) {
  int last_tries = 0;
  play(1, [&](const Question& qn) {
    if (qn.q < 3) return right(1, qn);
    ++last_tries;
    return Answer{"4<Enter>", ""};
  });
  EXPECT_EQ(last_tries, 2);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(KanjiDrill, TheLimitPassingWhileAQuestionIsOpenEndsTheRunAtTheNextCheck) {
  std::string count;
  play(
      21,
      [&](const Question& qn) {
        const Answer a = right(21, qn);
        count = a.keys.substr(0, a.keys.find('<'));
        type_at_second(40, a.keys);  // past the limit of 30 seconds
        return Answer{};
      },
      nullptr, 30);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TEXT(seen(5, 22, 4), count + " 画");  // judged, and right
  expect_time_up();
}

TEST_F(KanjiDrill, StrokeCountsStandOneBelowTheOther) {
  play(24, [&](const Question& qn) {
    EXPECT_TEXT(seen(2, 5, 10), "  画数は");
    EXPECT_TEXT(seen(4 + qn.q, 7, 7), "[ " + std::to_string(qn.q) + " ]");
    for (int earlier = 1; earlier < qn.q; ++earlier)
      EXPECT_NE(seen(4 + earlier, 22, 4), "") << earlier;  // the earlier answers stay in view
    return right(24, qn);
  });
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(KanjiDrill, AnswersAreReadAsTheirKindTakesThem) {
  // Each case: the set, the answer first given, and whether that answer was right.
  struct Case {
    int grade, set;
    std::string word;  // the question the case is about ("" any)
    Answer first;
    bool right;
  };
  const std::vector<Case> cases = {
      {1, 28, "七日", {"<Enter>", "なのか"}, true},
      {1, 28, "七日", {"<Enter>", "なぬか"}, false},
      {1, 28, "七日", {"<Enter>", ""}, false},
      {1, 28, "七日", {"<Enter>", "なのか "}, false},  // a trailing blank
      {1, 28, "七日", {"<Enter>", "ナノカ"}, false},   // katakana
      {1, 28, "七日", {"<Enter>", "ﾅﾉｶ"}, false},      // half-width kana
      {1, 32, "先生", {"<Enter>", "せんせい"}, true},
      {1, 32, "先生", {"<Enter>", "せんせえ"}, false},
      {2, 29, "(学校の)こうもん", {"<Enter>", "校門"}, true},
      {2, 29, "(学校の)こうもん", {"<Enter>", "こうもん"}, false},
      {3, 25, "湯を注ぐ", {"<Enter>", "ゆをそそぐ"}, true},
      {3, 25, "湯を注ぐ", {"<Enter>", "ゆを そそぐ"}, false},
      {4, 30, "積極的", {"<Enter>", "せっきょくてき"}, true},
      {5, 32, "罪", {"<Enter>", "つみ"}, true},
      {5, 32, "罪", {"<Enter>", "ざい"}, false},
      {5, 25, "(明るい)性格", {"<Enter>", "せいかく"}, true},
      {6, 17, "", {"4<Enter>", ""}, false},  // a radical answer 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + " " + cp932_to_utf8(c.first.committed));
    use(c.grade);
    int tries_of_case = 0;
    bool met = false;
    for (int run = 0; run < 40 && !met; ++run) {
      play(c.set, [&](const Question& qn) {
        if (c.word.empty() ? qn.q != 1 : qn.word != c.word) return right(c.set, qn);
        met = true;
        ++tries_of_case;
        return qn.tries == 0 ? c.first : right(c.set, qn);
      });
    }
    ASSERT_TRUE(met);
    EXPECT_EQ(tries_of_case, c.right ? 1 : 2);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(KanjiDrill, AStrokeCountIsComparedAsANumber) {
  // "06" is 6; letters are dropped by the field.
  for (const char* form : {"0%d", "a%d", "%d."}) {
    SCOPED_TRACE(form);
    int tries = 0;
    play(21, [&](const Question& qn) {
      ++tries;
      char keys[16];
      std::snprintf(keys, sizeof keys, form, std::atoi(right(21, qn).keys.c_str()));
      return Answer{std::string(keys) + "<Enter>", ""};
    });
    EXPECT_EQ(tries, 3);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(KanjiDrill, EscCancelAndZeroLeaveTheRun) {
  struct Case {
    int set;
    Answer answer;
  };
  for (const Case& c :
       {Case{1, {"<Esc>", ""}}, Case{1, {"0<Enter>", ""}}, Case{21, {"0<Enter>", ""}},
        Case{25, {"<Esc>", ""}}, Case{25, {"<Enter>", "0"}}, Case{25, {"<Enter>", "０"}}}) {
    SCOPED_TRACE(c.set);
    play(c.set, [&](const Question& qn) { return qn.q == 1 ? c.answer : right(c.set, qn); });
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_TEXT(shared.RunResult, "合");  // as the learning loop left it
  }
  // The box's Cancel button.
  play(25, [&](const Question&) {
    session.backend.queue(mouse_event(EventKind::MouseDown, 40 + 280 + 56, 172 + 109));
    return Answer{};
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
}

TEST_F(KanjiDrill, TypedAnswersGoThroughTheInputBox) {
  play(25, [&](const Question& qn) {
    if (qn.q == 1 && qn.tries == 0) {
      EXPECT_TRUE(session.backend.text_input_active);  // the input method is open
      EXPECT_TEXT(seen(2, 5, 6), "[ 1 ]");
      shot("kanji1-set25");
    }
    return right(25, qn);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(seen(5, 8, 2), "→");
  EXPECT_TEXT(seen(5, 12, 20), row_of(25, asked.back().word)[1]);  // the answer at (12, 5)
}

TEST_F(KanjiDrill, BothRowsOfOneKanjiMayComeUpInOneRun) {
  bool twice = false;
  for (int run = 0; run < 50 && !twice; ++run) {
    play_right(24);
    const std::vector<std::string> w = asked_words();
    twice = std::count(w.begin(), w.end(), std::string("虫")) == 2;
  }
  EXPECT_TRUE(twice);
}

// --- grade 6 -----------------------------------------------------------------------------

class Kanji6 : public KanjiTest {
 protected:
  void SetUp() override {
    KanjiTest::SetUp();
    use(6);
  }
  // The blocks of the set that hold every word asked.
  std::vector<int> blocks_holding(int set) const {
    std::vector<int> out;
    const int per_row = kanji::items_per_row(kanji::kind_of((set - 1) / 4 + 1, 2));
    for (int b = 1; b <= 5; ++b) {
      const std::vector<std::string> words = words_of(read_block(6, set, b, per_row).rows);
      bool all = true;
      for (const std::string& w : asked_words())
        all = all && std::find(words.begin(), words.end(), w) != words.end();
      if (all) out.push_back(b);
    }
    return out;
  }
};

TEST_F(Kanji6, ARunAsksFromOneDrawnBlockAndEveryBlockComesUp) {
  std::map<int, int> drawn;
  for (int run = 0; run < 100; ++run) {
    play_right(24);  // level 4: six of a block's rows; the five blocks share no kanji
    ASSERT_EQ(asked.size(), 6u);
    const std::vector<int> b = blocks_holding(24);
    ASSERT_EQ(b.size(), 1u) << "a run mixed blocks";
    ++drawn[b[0]];
  }
  EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(Kanji6, NineRowBlocksAskFromTheirNineRows) {
  // Sets with a block of nine rows, played until that block comes up.
  struct Case {
    int set, block;
  };
  for (const Case& c :
       {Case{23, 1}, Case{24, 3}, Case{24, 4}, Case{24, 5}, Case{30, 2}, Case{32, 4}}) {
    SCOPED_TRACE(std::to_string(c.set) + " block " + std::to_string(c.block));
    const int per_row = kanji::items_per_row(kanji::kind_of((c.set - 1) / 4 + 1, 2));
    const Block block = read_block(6, c.set, c.block, per_row);
    ASSERT_EQ(block.rows.size(), 9u);
    bool met = false;
    for (int run = 0; run < 60 && !met; ++run) {
      play_right(c.set);
      const std::vector<int> b = blocks_holding(c.set);
      ASSERT_EQ(b.size(), 1u);
      met = b[0] == c.block;
    }
    EXPECT_TRUE(met);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Kanji6, RadicalSetsAskAllTenRows) {
  for (int set = 17; set <= 20; ++set) {
    SCOPED_TRACE(set);
    play_right(set);
    EXPECT_EQ(asked.size(), 10u);
    EXPECT_EQ(sorted(asked_words()), sorted(words_of(rows_of_set(set))));
    EXPECT_TEXT(seen(0, 1, 11), "[" + std::to_string(set) + "]10/10");
  }
}

TEST_F(Kanji6, APupilWhoKnowsTheWordsOfSet15PassesIt) {
  // What a pupil who knows the words chooses, from the words alone: 巻き尺 is まきじゃく, so the
  // part outside the parentheses reads じゃく.
  const std::map<std::string, std::string> knows = {
      {"班", "はん"},           {"署長", "しょちょう"}, {"いちらんひょう", "一覧表"},
      {"陛下", "へいか"},       {"著書", "ちょしょ"},   {"じょうかまち", "城下町"},
      {"系列", "けいれつ"},     {"きぬいと", "絹糸"},   {"(巻き)尺", "じゃく"},
      {"宗教", "しゅうきょう"},
  };
  std::string chosen;
  play(15, [&](const Question& qn) {
    const std::string& answer = knows.at(qn.word);
    if (qn.word == "(巻き)尺") chosen = answer;
    for (int c = 0; c < 3; ++c)
      if (qn.choices[c] == answer) return Answer{std::to_string(c + 1) + "<Enter>", ""};
    ADD_FAILURE() << cp932_to_utf8(answer) << " is not among the choices of "
                  << cp932_to_utf8(qn.word);
    return Answer{"<Esc>", ""};
  });
  EXPECT_EQ(asked.size(), 10u);
  EXPECT_EQ(chosen, "じゃく");
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Kanji6, PartOfTheWordOutsideTheParenthesesIsTyped) {
  bool met = false;
  for (int run = 0; run < 60 && !met; ++run) {
    int tries = 0;
    play(30, [&](const Question& qn) {
      if (qn.word != "垂(れ幕)") return right(30, qn);
      met = true;
      ++tries;
      return qn.tries == 0 ? Answer{"<Enter>", "たれ"} : Answer{"<Enter>", "た"};
    });
    if (met) {
      EXPECT_EQ(tries, 2);
    }
  }
  EXPECT_TRUE(met);
  EXPECT_TEXT(shared.RunResult, "合");
}

}  // namespace
}  // namespace pk::kanji_test
