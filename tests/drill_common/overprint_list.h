// The overprint list: the cells where a test's screens printed a glyph on another one still
// showing (Window::on_overprint), which a pupil sees as two characters on top of each other. With
// PK_OVERPRINTS naming a folder, each test that met any writes them there, one file a test and a
// line a cell:
//
//   UNIT set column,row under>over xCOUNT Suite.Test
//
// so that one run of the tests lists them all (`PK_OVERPRINTS=/tmp/op ctest -R units`, then
// `cat /tmp/op/* | sort`). Without the variable nothing is written.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

class OverprintList {
 public:
  // Listens from now on; `unit` and `set` say where the run is when a cell is heard.
  void start(std::function<std::string()> unit, std::function<int()> set) {
    window().on_overprint = [this, unit, set](const Window::Overprint& o) {
      ++cells_[{unit(), set(), o.row, o.column, o.under, o.over}];
    };
  }
  // The times a glyph landed on another so far, on row `row` or anywhere.
  int on_row(int row) const {
    int n = 0;
    for (const auto& [key, count] : cells_)
      if (std::get<2>(key) == row) n += count;
    return n;
  }
  // The times a cursor mark "_" landed on a digit, which stays readable above it.
  int marks_on_digits() const {
    int n = 0;
    for (const auto& [key, count] : cells_) {
      const std::string& under = std::get<4>(key);
      if (std::get<5>(key) == "_" && under.size() == 1 && under[0] >= '0' && under[0] <= '9')
        n += count;
    }
    return n;
  }
  int heard() const {
    int n = 0;
    for (const auto& [key, count] : cells_) n += count;
    return n;
  }
  // Stops listening and writes what was heard.
  void stop() {
    window().on_overprint = nullptr;
    const char* dir = std::getenv("PK_OVERPRINTS");
    if (!dir || cells_.empty()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    std::ofstream out(std::string(dir) + "/" + name + ".txt", std::ios::app);
    for (const auto& [key, count] : cells_) {
      const auto& [unit, set, row, column, under, over] = key;
      out << (unit.empty() ? "-" : unit) << " " << set << " " << column << "," << row << " "
          << cp932_to_utf8(under) << ">" << cp932_to_utf8(over) << " x" << count << " " << name
          << "\n";
    }
    cells_.clear();
  }

 private:
  std::map<std::tuple<std::string, int, int, int, std::string, std::string>, int> cells_;
};

}  // namespace pk
