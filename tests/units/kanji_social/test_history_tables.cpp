// The tables of the history quiz REKISI6 against what the unit must hold: the topics, flags,
// events and years as given (with two slips mended: "ソ連" and "講和"), items and topics that
// fit their fields, no item twice in a row, and years of three or four digits in ascending order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/text.h"
#include "units/kanji_social/history_tables.h"

namespace pk {
namespace {

const std::vector<std::string> kTopics = {
    "縄文土器",
    "前方後円墳",
    "邪馬台国",
    "大和朝廷",
    "奈良の大仏",
    "聖徳太子",
    "遣隋使",
    "平城京",
    "東大寺",
    "古事記",
    "租庸調",
    "貴族",
    "藤原道長",
    "日本風の文化",
    "武士のおこり",
    "武士",
    "いざ鎌倉",
    "鎌倉時代",
    "鎌倉時代の人々",
    "元寇",
    "金閣",
    "銀閣",
    "お伽草紙",
    "室町時代の文化",
    "応仁の乱",
    "織田信長",
    "鉄砲",
    "フランシスコ・ザビエル",
    "豊臣秀吉",
    "徳川家康",
    "親藩",
    "大名行列",
    "武家諸法度",
    "士と農工商",
    "農民生活のきまり",
    "農作業(道具)",
    "町民生活",
    "キリスト教の禁止",
    "鎖国",
    "歌舞伎",
    "天下の台所",
    "伝統工業",
    "広がる文化",
    "百姓一揆",
    "国学",
    "政治ひはん",
    "蘭学",
    "開国",
    "日本地図",
    "明治維新",
    "長州藩",
    "明治天皇",
    "西南戦争",
    "自由民権運動",
    "国会開設",
    "大日本帝国憲法",
    "不平等の条約",
    "条約改正",
    "日清戦争",
    "日露戦争",
    "韓国を併合",
    "工業の発展",
    "伝染病",
    "第１次世界大戦",
    "民衆運動",
    "普通選挙(大正)",
    "満洲事変",
    "日中戦争",
    "第２次世界大戦",
    "戦争中のアジアの人々",
    "戦争中の国民生活",
    "日本の敗戦",
    "戦争後の出発",
    "日本国憲法",
    "２つの世界",
    "日本の独立",
    "明日の日本",
    "中華人民共和国",
    "ソ連",
    "韓国",
    "東南アジア",
};

const std::set<std::string> kAllBelong = {
    "邪馬台国",
    "遣隋使",
    "平城京",
    "東大寺",
    "古事記",
    "鎌倉時代の人々",
    "フランシスコ・ザビエル",
    "武家諸法度",
    "農民生活のきまり",
    "農作業(道具)",
    "天下の台所",
    "広がる文化",
    "百姓一揆",
    "政治ひはん",
    "蘭学",
    "開国",
    "日本地図",
    "自由民権運動",
    "不平等の条約",
    "条約改正",
    "日清戦争",
    "韓国を併合",
    "工業の発展",
    "伝染病",
    "日中戦争",
    "戦争中のアジアの人々",
    "日本の敗戦",
    "中華人民共和国",
    "韓国",
    "東南アジア",
};

const std::vector<std::string> kEvents = {
    "17条の憲法",
    "法隆寺",
    "大化の改新",
    "奈良に都",
    "東大寺の大仏",
    "京都に都",
    "藤原氏 初めての摂政",
    "藤原道長が摂政",
    "源頼朝 鎌倉に幕府",
    "元がせめてくる(1)",
    "元がせめてくる(2)",
    "鎌倉幕府ほろびる",
    "足利尊氏 京都に幕府",
    "金閣できる",
    "応仁の乱",
    "鉄砲が伝わる",
    "キリスト教が伝わる",
    "信長室町幕府を亡ぼす",
    "豊臣秀吉 全国統一",
    "関が原の戦い",
    "徳川家康 江戸に幕府",
    "参勤交代の制度",
    "島原の乱",
    "鎖国完成",
    "ペリー浦賀に来る",
    "薩摩と長州が連合",
    "明治維新",
    "廃藩置県",
    "学制",
    "学問ノススメ",
    "東京横浜に鉄道",
    "徴兵令",
    "地租改正",
    "西南戦争",
    "国会を開くよう意見",
    "大日本帝国憲法",
    "第１回帝国議会",
    "イギリスと条約改正",
    "日清戦争始まる",
    "三国が日本に干渉",
    "八幡製鉄所",
    "日露戦争始まる",
    "韓国を併合",
    "条約改正を達成",
    "第１次世界大戦参戦",
    "国際連盟に加わる",
    "普通選挙制",
    "満洲事変",
    "国際連盟を脱退",
    "日中戦争",
    "第二次世界大戦",
    "三国同盟",
    "太平洋戦争",
    "広島長崎に原爆投下",
    "連合国に降服",
    "日本国憲法 公布",
    "633制の教育",
    "平和条約",
    "日米安全保障条約",
    "国際連合に加わる",
    "新幹線",
    "東京オリンピック",
    "沖縄 復帰",
    "中華人民共和国と国交",
    "中国と平和友好条約",
};

// The years the quiz is given, by table row; the others are ours.
const std::vector<std::pair<int, std::string>> kGivenYears = {
    {1, "604"},   {2, "607"},   {3, "645"},   {4, "710"},   {5, "752"},   {6, "794"},
    {7, "866"},   {8, "1016"},  {29, "1872"}, {30, "1872"}, {31, "1872"}, {32, "1873"},
    {33, "1873"}, {38, "1894"}, {39, "1894"}, {54, "1945"}, {55, "1945"}, {58, "1951"},
    {59, "1951"}, {61, "1964"}, {62, "1964"}, {63, "1972"}, {64, "1972"}, {65, "1978"},
};

TEST(HistoryTables, TheWrongItemRowsHoldTheTopicsFlagsAndItemsThatFit) {
  static_assert(sizeof("合") == 3, "the tables must be cp932 here");
  const std::vector<MistakeQuizRow> rows = mistake_quiz_rows();
  ASSERT_EQ(rows.size(), kTopics.size());
  int all_belong = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const MistakeQuizRow& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + " " + cp932_to_utf8(r.topic));
    EXPECT_EQ(r.topic, kTopics[i]);
    EXPECT_LE(text_length(r.topic), 22);  // it ends before the answer field at column 32
    EXPECT_EQ(r.flag, kAllBelong.count(r.topic) ? "0" : "1");
    all_belong += r.flag == "0";
    for (const std::string* item : {&r.item1, &r.item2, &r.item3}) {
      EXPECT_FALSE(item->empty());
      EXPECT_LE(text_length(*item), 24);  // 12 full-width characters, to column 32
      EXPECT_EQ(trim_text(*item), *item);
    }
    EXPECT_NE(r.item1, r.item2);
    EXPECT_NE(r.item1, r.item3);
    EXPECT_NE(r.item2, r.item3);
  }
  EXPECT_EQ(all_belong, 30);
  // The three rows given in full.
  const auto given = [&](int row, const char* a, const char* b, const char* c) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(rows[row - 1].item1, a);
    EXPECT_EQ(rows[row - 1].item2, b);
    EXPECT_EQ(rows[row - 1].item3, c);
  };
  given(1, "鉄剣", "貝塚", "骨の矢じり");
  given(3, "まじない", "卑弥呼", "弥生土器");
  given(76, "国際連盟に加盟", "日米安全保障条約", "サンフランシスコ講和会議");
}

TEST(HistoryTables, TheChronologyHoldsTheEventsWithAscendingYears) {
  const std::vector<ChronologyPair> rows = chronology_rows();
  ASSERT_EQ(rows.size(), kEvents.size());
  int previous = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChronologyPair& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + " " + cp932_to_utf8(r.event));
    EXPECT_EQ(r.event, kEvents[i]);
    EXPECT_LE(text_length(r.event), 26);  // 13 full-width characters after "[    ] "
    ASSERT_TRUE(r.year.size() == 3 || r.year.size() == 4) << r.year;
    for (char ch : r.year) EXPECT_TRUE(ch >= '0' && ch <= '9') << r.year;
    const int year = static_cast<int>(to_number(r.year));
    EXPECT_GE(year, previous);
    previous = year;
  }
  for (const auto& [row, year] : kGivenYears) EXPECT_EQ(rows[row - 1].year, year) << "row " << row;
  // The petition for an assembly came after the war in the south-west, not before.
  EXPECT_EQ(rows[34].year, "1880");
}

}  // namespace
}  // namespace pk
