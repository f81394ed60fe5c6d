// The fixture of the kanji units' tests: a unit of one grade prepared through the dispatch, and a
// pupil who reads each question off the screen (a choice, a stroke count or the input box of a
// typed answer), looks its row up in the unit's own blocks and answers as told.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/units/kanji_social/kanji_blocks.h"
#include "tests/units/unit_test.h"
#include "units/kanji_social/kanji_engine.h"

namespace pk::kanji_test {

using kanji::Kind;

// A question as the pupil sees it.
struct Question {
  Kind kind = Kind::Choice;
  int q = 0;         // the header's question number
  std::string word;  // the word (a choice, a typed answer) or the kanji (a stroke count)
  std::array<std::string, 3> choices;
  int tries = 0;  // answers given to this question before
};

// What the pupil does at an open question: keys for a field, or text the input method commits
// into the input box followed by keys.
struct Answer {
  std::string keys;
  std::string committed;  // cp932
};

class KanjiTest : public UnitTest {
 protected:
  void use(int grade) {
    grade_ = grade;
    prepare(("KANJI" + std::to_string(grade)).c_str());
  }

  // The input box stands over the screen (its navy caption, right of the caption's text).
  static bool box_open() { return pixel(570, 176) == 2; }

  // The question on the screen.
  Question on_screen() const {
    Question qn;
    qn.q = header_question();
    if (box_open()) {
      qn.kind = Kind::Typed;
      qn.word = seen(2, 12, 28);
    } else if (seen(2, 5, 10).find("画数は") != std::string::npos) {
      qn.kind = Kind::Strokes;
      qn.word = seen(4 + qn.q, 14, 2);
    } else {
      qn.kind = Kind::Choice;
      qn.word = seen(4, 10, 30);
      for (int c = 0; c < 3; ++c) qn.choices[c] = seen(6 + 2 * c, 10, 24);
    }
    return qn;
  }

  // The rows of the set's blocks (all five of a grade-6 set of rows 6 to 8).
  std::vector<std::vector<std::string>> rows_of_set(int set) const {
    const Kind kind = kanji::kind_of((set - 1) / 4 + 1, grade_ == 2 ? 3 : 2);
    const int blocks = grade_ == 6 && set > 20 ? 5 : 1;
    std::vector<std::vector<std::string>> out;
    for (int b = 1; b <= blocks; ++b)
      for (const auto& row : read_block(grade_, set, b, kanji::items_per_row(kind)).rows)
        out.push_back(row);
    return out;
  }
  // The row of the set whose word is shown.
  std::vector<std::string> row_of(int set, const std::string& word) const {
    for (const auto& row : rows_of_set(set))
      if (row[0] == word) return row;
    ADD_FAILURE() << "no row " << cp932_to_utf8(word) << " in set " << set;
    return {"", "", "", ""};
  }

  // The right answer to the question of set `set`.
  Answer right(int set, const Question& qn) const {
    const std::vector<std::string> row = row_of(set, qn.word);
    switch (qn.kind) {
      case Kind::Choice:
        for (int c = 0; c < 3; ++c)
          if (qn.choices[c] == row[1]) return {std::to_string(c + 1) + "<Enter>", ""};
        ADD_FAILURE() << "the right answer is not among the choices of " << cp932_to_utf8(qn.word);
        return {"<Esc>", ""};
      case Kind::Strokes:
        return {row[1] + "<Enter>", ""};
      case Kind::Typed:
        break;
    }
    return {"<Enter>", row[1]};
  }
  // The number under which the right answer stands.
  int right_number(int set, const Question& qn) const {
    return std::atoi(right(set, qn).keys.c_str());
  }

  // Plays set `set`: `answer` gives what the pupil does at each open question (a field or the
  // input box); at every other wait `watch` (if given) sees the screen.
  using Answerer = std::function<Answer(const Question&)>;
  void play(int set, const Answerer& answer, const std::function<void()>& watch = nullptr,
            int time_limit = 900) {
    asked.clear();
    tries_.clear();
    run_set(
        set,
        [&](int column, int) -> std::string {
          const bool open = box_open() || column >= 0;
          if (!open) {
            if (watch) watch();
            return "";
          }
          Question qn = on_screen();
          const std::string key = std::to_string(qn.q) + qn.word;
          qn.tries = tries_[key]++;
          if (qn.tries == 0) asked.push_back(qn);
          const Answer a = answer(qn);
          if (!a.committed.empty()) session.backend.queue(text_event(cp932_to_utf8(a.committed)));
          return a.keys;
        },
        Play{.time_limit = time_limit, .every_wait = true});
  }
  // Plays set `set` with every answer right.
  void play_right(int set) {
    play(set, [this, set](const Question& qn) { return right(set, qn); });
  }
  // The words asked, in order.
  std::vector<std::string> asked_words() const {
    std::vector<std::string> w;
    for (const Question& qn : asked) w.push_back(qn.word);
    return w;
  }

  int grade_ = 1;
  std::vector<Question> asked;  // each question as first shown

 private:
  std::map<std::string, int> tries_;
};

}  // namespace pk::kanji_test
