// The help the build writes: keywords are matched with their blanks, and the contents page lists
// every page. That each unit's HelpKey opens a page of its own, through topics.tsv and the entry
// page pk.html, the every-unit test checks with the key the unit sets
// (tests/units/test_every_unit.cpp).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/resources/help_index.h"

namespace pk {
namespace {

std::string help_dir() { return std::string(PK_SHARE_DIR) + "/help/"; }
std::map<std::string, std::string> topics() { return help_topics(help_dir()); }
std::string utf8(const std::string& cp932) { return help_utf8(cp932); }
std::string read_text(const std::string& path) { return read_help_text(path); }

TEST(Help, KeywordsMatchWithTheirBlanks) {
  // The units' keywords carry blanks of their own; a trimmed or squeezed one names no topic,
  // so a lookup that trimmed would miss. These pairs differ only in blanks.
  const auto index = topics();
  EXPECT_EQ(index.count(utf8(" ひきざんのひっさん")), 1u);
  EXPECT_EQ(index.count(utf8("ひきざんのひっさん")), 0u);
  EXPECT_EQ(index.count(utf8("   か け 算 (3年生)")), 1u);
  EXPECT_EQ(index.count(utf8("か け 算 (3年生)")), 0u);
  EXPECT_NE(index.at(utf8("分  数 (1)")), index.at(utf8("分 数 (5年)")));
}

TEST(Help, ContentsListEveryPageAndPageNamesAreSafe) {
  const std::string contents = read_text(help_dir() + "index.html");
  ASSERT_FALSE(contents.empty());
  for (const auto& [key, file] : topics()) {
    SCOPED_TRACE(file);
    EXPECT_NE(contents.find("href=\"" + file + "\""), std::string::npos) << "not in the contents";
    EXPECT_EQ(file.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_."), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 5), ".html");
  }
  EXPECT_FALSE(read_text(help_dir() + "pk.css").empty());
}

}  // namespace
}  // namespace pk
