// The help the build writes: every keyword a unit sets as its HelpKey opens a page of its own,
// found through topics.tsv and the entry page pk.html, and the contents page lists every page.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace pk {
namespace {

std::string help_dir() { return std::string(PK_SHARE_DIR) + "/help/"; }

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The help index holds UTF-8; the program's keywords are cp932, as these literals are.
std::string utf8(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(cp932.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(cp932.data());
  size_t in_left = cp932.size();
  char* dst = out.data();
  size_t out_left = out.size();
  const size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not cp932";
  out.resize(out.size() - out_left);
  return out;
}

std::map<std::string, std::string> topics() {
  std::map<std::string, std::string> index;
  std::istringstream in(read_text(help_dir() + "topics.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab == std::string::npos) continue;
    EXPECT_TRUE(index.emplace(line.substr(0, tab), line.substr(tab + 1)).second)
        << "keyword twice: " << line;
  }
  return index;
}

struct UnitKey {
  const char* code;
  const char* key;  // byte for byte as the prepare operation sets it
};

// The HelpKey of every prepare operation. The grid units set none (F1 opens the contents).
const UnitKey kUnitKeys[] = {
    {"SU7", "いくつ？"},
    {"SU10", "10までのすう"},
    {"BAN1", "なんばんめ"},
    {"SU100", "100までのすう"},
    {"IKUTU1", "いくつと いくつ"},
    {"SU1000", "1000までのすう"},
    {"SU10000", "10000までの数"},
    {"SU3", "大きな数 (３年)"},
    {"SU4", "大きな数 (4年生)"},
    {"GAISU4", "が い 数 (4年生)"},
    {"KA11", "たしざん (1)"},
    {"KA12", "たしざん (2)"},
    {"GEN11", "ひきざん (1)"},
    {"GEN12", "ひきざん (2)"},
    {"KAGEN1", "たしざんとひきざん"},
    {"KA21", "たしざんのひっさん"},
    {"GEN21", " ひきざんのひっさん"},
    {"KA22", "大きな数のたしざん"},
    {"GEN22", "大きな数のひきざん"},
    {"KAGEN3", "たし算とひき算"},
    {"QQ21", "九   九   (1)"},
    {"QQ22", "九   九   (2)"},
    {"QQ23", "九   九   (3)"},
    {"JYOU31", "   か け 算 (3年生)"},
    {"JYOU32", "かけ算のひっ算"},
    {"JYOU33", "２たけのかけ算(1)"},
    {"JYOU34", "２たけのかけ算(2)"},
    {"JYOU4", "整数のかけ算"},
    {"JYO31", "   わ り 算 (３年)"},
    {"JYO32", "わり算のひっ算"},
    {"JYO41", "わり算のきまり"},
    {"JYO42", "わり算の考え方"},
    {"JYO43", "わり算の筆算"},
    {"JYO44", "２けたでわるわり算"},
    {"JYO4", "整数のわり算"},
    {"SYOSU41", "小   数"},
    {"SYOSU42", "小   数"},
    {"SYOSU51", "小数のたし算ひき算"},
    {"SYOSU52", "小数のかけ算わり算"},
    {"SYOSU53", "小  数 (5年生)"},
    {"BUNSU41", "分  数 (1)"},
    {"BUNSU42", "分  数 (2)"},
    {"BUNSU51", "分 数 (5年)"},
    {"BUNSU6", "分数のたし算ひき算"},
    {"BUNJYOU6", "分数のかけ算"},
    {"BUNJYO6", "分数のわり算"},
    {"BUNJJ61", "分数の計算(1)"},
    {"BUNJJ62", "分数の計算(2)"},
    {"TOKEI1", "と け い (１年)"},
    {"NAGASA21", "長    さ   (1)"},
    {"NAGASA22", "長    さ   (2)"},
    {"TOKEI2", "   と け い (２年)"},
    {"TOKEI3", "時 間 と 時 刻"},
    {"KASA3", "水  の  か  さ"},
    {"KASA2", "水  の  か  さ"},
    {"TANI3", "長 さ と 重 さ"},
    {"TANI6", "単位量当たりの考え"},
    {"METER6", "メートル法のしくみ"},
    {"KAKU4", "角"},
    {"MENSEKI4", "面  積 (4年生)"},
    {"MENSEKI5", "図形の面積"},
    {"TAISEKI5", "体積と容積"},
    {"EN5", "円と正多角形"},
    {"RITTAI6", "立体の表面積と体積"},
    {"GRAPH3", "ひょうとグラフ"},
    {"SIKI41", "式 の 使 い 方"},
    {"SIKI42", "式と計算(4年生)"},
    {"MOJI5", "文字と式"},
    {"BY6", "倍数と約数"},
    {"WARIAI6", "割合とグラフ"},
    {"HI6", "比"},
    {"HIREI6", "比例と反比例"},
    {"JUNRETU6", "並べ方と組み合わせ方"},
    {"ABC51", "ＡＢＣ練習(1)"},
    {"ABC52", "ＡＢＣ練習(2)"},
    {"SHIP31", "かた手かな(1)"},
    {"SHIP32", "かた手かな(2)"},
    {"SHIP41", "かた手かな(2)"},
    {"SHIP42", "かた手かな(テスト)"},
    {"ROME61", "ローマ字入力(1)"},
    {"ROME62", "ローマ字入力(2)"},
    {"ROME63", "ローマ字入力(2)"},
    {"KANJI1", "漢字１年"},
    {"KANJI2", "漢字２年"},
    {"KANJI3", "漢字３年"},
    {"KANJI4", "漢字４年"},
    {"KEN5", "県    名"},
    {"KANJI5", "漢字５年"},
    {"KANJI6", "漢字６年"},
    {"REKISI6", "歴史クイズ"},
};

TEST(Help, EveryUnitsKeywordOpensAPageOfItsOwn) {
  static_assert(sizeof("合") == 3, "the keywords must be cp932 here");
  const auto index = topics();
  // F1 opens pk.html#keyword (the help file pk.hlp as a page); it goes on by the same table.
  const std::string entry = read_text(help_dir() + "pk.html");
  for (const UnitKey& u : kUnitKeys) {
    SCOPED_TRACE(u.code);
    const auto it = index.find(utf8(u.key));
    ASSERT_NE(it, index.end()) << "no topic for the keyword";
    EXPECT_NE(entry.find("\"" + it->first + "\": \"" + it->second + "\""), std::string::npos)
        << "pk.html does not lead to " << it->second;
    const std::string page = read_text(help_dir() + it->second);
    EXPECT_NE(page.find("<title>"), std::string::npos) << it->second;
    EXPECT_NE(page.find("href=\"index.html\""), std::string::npos) << "no way back";
  }
}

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
