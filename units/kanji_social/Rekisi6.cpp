// REKISI6 "歴史クイズ" (a history quiz), grade 6.
//
// Menu rows 1 to 6: a topic and three items; which item does not belong to the topic (0 when all
// three belong)? The odd item is always item 1 of its row; the screen shows the items in a new
// order for every question. Rows 7 and 8: five events in time order; the year of each in turn,
// helped by a line of five candidate years (three after a miss). Five questions a set, two tries
// a question; after the second miss the answer is shown, the set fails and the run goes on with
// the next question. No challenge set.
//
// Departures from the template:
// - the answer is shown at (30, 0) after the second miss and the run goes on;
// - the wrong-item screen order's first item is drawn from the generator as RND0 left it, never
//   the same as the previous question's (a fixed start would put the odd item at the same places
//   in every run);
// - a chronology set's start offset is element 9 of Shuffle1 as an earlier run left it, taken as
//   a remainder 0 to 3 whatever it holds;
// - a year is right only when typed in digits alone (a sign or a point is a miss);
// - the header is printed once in chronology sets and not at all in wrong-item sets;
// - a right answer is followed by pauses of 0.3 s (wait_ticks(30)) and TIMER0(3).
#include <algorithm>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/kanji_social/history_tables.h"

namespace pk {

namespace {

// Topic, item 1, item 2, item 3, flag ("1": item 1 does not belong; "0": all three belong).
UnitTable kMistakeQuizTable{
    {1, "縄文土器,鉄剣,貝塚,骨の矢じり,1"},
    "前方後円墳,土偶,はにわ,大仙古墳,1",
    "邪馬台国,まじない,卑弥呼,弥生土器,0",
    "大和朝廷,貝塚,ワカタケル大王,豪族,1",
    "奈良の大仏,平等院鳳凰堂,聖武天皇,行基,1",
    "聖徳太子,大化の改新,冠位十二階,法隆寺,1",
    "遣隋使,小野妹子,聖徳太子,留学生,0",
    "平城京,奈良の都,木簡,長安にならった都,0",
    "東大寺,大仏,正倉院,聖武天皇,0",
    "古事記,日本の神話,太安万侶,奈良時代,0",
    "租庸調,年貢,稲を納める,特産物を納める,1",
    "貴族,書院造,寝殿造,和歌,1",
    "藤原道長,平清盛,摂政,もち月の歌,1",
    "日本風の文化,正倉院,かな文字,源氏物語,1",
    "武士のおこり,鉄砲,源氏と平氏,武芸にはげむ,1",
    "武士,寝殿造,館,やぶさめ,1",
    "いざ鎌倉,参勤交代,御恩と奉公,御家人,1",
    "鎌倉時代,足利義満,源頼朝,北条政子,1",
    "鎌倉時代の人々,運慶,御家人,北条時宗,0",
    "元寇,足利尊氏,北条時宗,竹崎季長,1",
    "金閣,足利義政,足利義満,室町時代,1",
    "銀閣,足利義満,足利義政,書院造,1",
    "お伽草紙,竹取物語,一寸法師,浦島太郎,1",
    "室町時代の文化,浮世絵,雪舟,能,1",
    "応仁の乱,源頼朝,京都が焼け野原に,足利義政,1",
    "織田信長,大阪城,長篠の戦い,安土城,1",
    "鉄砲,足利義満,種子島,ポルトガル人,1",
    "フランシスコ・ザビエル,キリスト教,鹿児島,スペインの宣教師,0",
    "豊臣秀吉,安土城,検地,刀狩,1",
    "徳川家康,楽市・楽座,関ヶ原の戦い,江戸幕府,1",
    "親藩,外様大名,御三家,徳川家の親類,1",
    "大名行列,御恩と奉公,参勤交代,徳川家光,1",
    "武家諸法度,大名を取りしまる,参勤交代,城の修理に許可,0",
    "士と農工商,貴族,百姓,町人,1",
    "農民生活のきまり,年貢を納める,五人組,ぜいたくの禁止,0",
    "農作業(道具),備中ぐわ,千歯こき,とうみ,0",
    "町民生活,けまり,寺子屋,歌舞伎見物,1",
    "キリスト教の禁止,刀狩,踏絵,島原・天草一揆,1",
    "鎖国,勘合貿易,出島,オランダ,1",
    "歌舞伎,世阿弥,近松門左衛門,町人の楽しみ,1",
    "天下の台所,大阪,蔵屋敷,商人のまち,0",
    "伝統工業,八幡製鉄所,西陣織,有田焼,1",
    "広がる文化,浮世絵,松尾芭蕉,寺子屋,0",
    "百姓一揆,年貢を減らす要求,からかさ連判状,ききん,0",
    "国学,杉田玄白,本居宣長,古事記伝,1",
    "政治ひはん,大塩平八郎,打ちこわし,百姓一揆,0",
    "蘭学,杉田玄白,解体新書,前野良沢,0",
    "開国,ペリー,日米和親条約,日米修好通商条約,0",
    "日本地図,伊能忠敬,測量,全国を歩いて調べる,0",
    "明治維新,参勤交代,廃藩置県,五か条の御誓文,1",
    "長州藩,西郷隆盛,木戸孝允,吉田松陰,1",
    "明治天皇,ペリー来航,五か条の御誓文,大日本帝国憲法,1",
    "西南戦争,板垣退助,西郷隆盛,士族の反乱,1",
    "自由民権運動,板垣退助,大隈重信,国会を開く要求,0",
    "国会開設,廃藩置県,帝国議会,衆議院と貴族院,1",
    "大日本帝国憲法,聖徳太子,伊藤博文,天皇が主権をもつ,1",
    "不平等の条約,治外法権,関税自主権がない,日米修好通商条約,0",
    "条約改正,陸奥宗光,小村寿太郎,ノルマントン号事件,0",
    "日清戦争,下関条約,台湾,賠償金,0",
    "日露戦争,下関条約,東郷平八郎,ポーツマス条約,1",
    "韓国を併合,朝鮮総督府,日本語の教育,土地の調査,0",
    "工業の発展,八幡製鉄所,生糸の輸出,紡績工場,0",
    "伝染病,野口英世,北里柴三郎,志賀潔,0",
    "第１次世界大戦,原爆投下,ヨーロッパが戦場,日本の好景気,1",
    "民衆運動,五人組,米騒動,平塚らいてう,1",
    "普通選挙(大正),女性の選挙権,２５才以上の男子,納税額の制限なし,1",
    "満洲事変,韓国併合,満洲国,南満洲鉄道,1",
    "日中戦争,盧溝橋事件,中国との全面戦争,南京の占領,0",
    "第２次世界大戦,ポーツマス条約,太平洋戦争,日独伊三国同盟,1",
    "戦争中のアジアの人々,創氏改名,強制的な連行,東南アジアの占領,0",
    "戦争中の国民生活,米騒動,学童疎開,配給,1",
    "日本の敗戦,ポツダム宣言,沖縄戦,原子爆弾,0",
    "戦争後の出発,地租改正,農地改革,女性の参政権,1",
    "日本国憲法,天皇主権,国民主権,平和主義,1",
    "２つの世界,三国干渉,米ソの対立,朝鮮戦争,1",
    "日本の独立,国際連盟に加盟,日米安全保障条約,サンフランシスコ講和会議,1",
    "明日の日本,富国強兵,少子高齢化,国際協力,1",
    "中華人民共和国,北京,国交正常化,日中平和友好条約,0",
    "ソ連,日清戦争,日ソ共同宣言,社会主義の国,1",
    "韓国,ソウル,日韓基本条約,ハングル,0",
    "東南アジア,タイ,ベトナム,インドネシア,0",
};

// Event and year, in ascending order of year.
UnitTable kChronologyTable{
    {1, "17条の憲法,604"},
    "法隆寺,607",
    "大化の改新,645",
    "奈良に都,710",
    "東大寺の大仏,752",
    "京都に都,794",
    "藤原氏 初めての摂政,866",
    "藤原道長が摂政,1016",
    "源頼朝 鎌倉に幕府,1192",
    "元がせめてくる(1),1274",
    "元がせめてくる(2),1281",
    "鎌倉幕府ほろびる,1333",
    "足利尊氏 京都に幕府,1338",
    "金閣できる,1397",
    "応仁の乱,1467",
    "鉄砲が伝わる,1543",
    "キリスト教が伝わる,1549",
    "信長室町幕府を亡ぼす,1573",
    "豊臣秀吉 全国統一,1590",
    "関が原の戦い,1600",
    "徳川家康 江戸に幕府,1603",
    "参勤交代の制度,1635",
    "島原の乱,1637",
    "鎖国完成,1639",
    "ペリー浦賀に来る,1853",
    "薩摩と長州が連合,1866",
    "明治維新,1868",
    "廃藩置県,1871",
    "学制,1872",
    "学問ノススメ,1872",
    "東京横浜に鉄道,1872",
    "徴兵令,1873",
    "地租改正,1873",
    "西南戦争,1877",
    "国会を開くよう意見,1880",
    "大日本帝国憲法,1889",
    "第１回帝国議会,1890",
    "イギリスと条約改正,1894",
    "日清戦争始まる,1894",
    "三国が日本に干渉,1895",
    "八幡製鉄所,1901",
    "日露戦争始まる,1904",
    "韓国を併合,1910",
    "条約改正を達成,1911",
    "第１次世界大戦参戦,1914",
    "国際連盟に加わる,1920",
    "普通選挙制,1925",
    "満洲事変,1931",
    "国際連盟を脱退,1933",
    "日中戦争,1937",
    "第二次世界大戦,1939",
    "三国同盟,1940",
    "太平洋戦争,1941",
    "広島長崎に原爆投下,1945",
    "連合国に降服,1945",
    "日本国憲法 公布,1946",
    "633制の教育,1947",
    "平和条約,1951",
    "日米安全保障条約,1951",
    "国際連合に加わる,1956",
    "新幹線,1964",
    "東京オリンピック,1964",
    "沖縄 復帰,1972",
    "中華人民共和国と国交,1972",
    "中国と平和友好条約,1978",
};

// The first table row of each set: menu rows 1 to 6 in the wrong-item table, 7 and 8 in the
// chronology.
const int kStartRows[8][4] = {
    {1, 4, 8, 11},    {14, 17, 20, 23}, {26, 29, 32, 35}, {38, 41, 44, 47},
    {50, 53, 56, 59}, {62, 65, 68, 71}, {1, 8, 13, 19},   {26, 32, 38, 50},
};
constexpr int kQuestions = 5;
constexpr int kMistakeWorkRows = 11;
constexpr int kChronologyWorkRows = 16;
constexpr int kDecoyRow = 15;  // the work row that stands in for the asked row among the hints

std::vector<MistakeQuizRow> read_mistake_rows(int start, int count) {
  kMistakeQuizTable.set_read_position(start);
  std::vector<MistakeQuizRow> rows(count);
  for (MistakeQuizRow& r : rows)
    kMistakeQuizTable.read_fields(r.topic, r.item1, r.item2, r.item3, r.flag);
  return rows;
}

std::vector<ChronologyPair> read_chronology(int start, int count) {
  kChronologyTable.set_read_position(start);
  std::vector<ChronologyPair> rows(count);
  for (ChronologyPair& r : rows) kChronologyTable.read_fields(r.event, r.year);
  return rows;
}

// What the current question asks: its field and the right answer.
struct Field {
  int column = 0, row = 0, length = 0;
  std::string unit;
  int right = 0;
};

// A wrong-item question: the topic and the three items in screen order.
Field draw_mistake_question(int q, const MistakeQuizRow& r, int& previous_first) {
  clear_screen();
  draw_box(at(10, 40), at(600, 400), 3, kStyleDotted);
  set_colour(7, -1, -1, 0);
  for (int rule_row : {2, 4}) print_at(4, rule_row, repeat_char(30, "="));
  set_colour(-1, -1, -1, 4);
  set_colour(6);
  print_at(2, 0, "まちがいは 何番 ？ (0:なし)");
  print_at(3, 3, "[", q, "] ", spaces(22));
  print_at(9, 3, r.topic);
  // The first screen position, never that of the question before.
  int first = previous_first;
  while (first == previous_first) first = static_cast<int>(random_times(3) + 1);
  previous_first = first;
  // first 1 shows items 1, 3, 2; 2 shows 2, 3, 1; 3 shows 3, 1, 2.
  static const int kOrders[4][3] = {{0, 0, 0}, {1, 3, 2}, {2, 3, 1}, {3, 1, 2}};
  const std::string* items[] = {nullptr, &r.item1, &r.item2, &r.item3};
  int item1_at = 0;
  set_colour(5);
  for (int p = 1; p <= 3; ++p) {
    const int item = kOrders[first][p - 1];
    if (item == 1) item1_at = p;
    print_at(5, 4 + 2 * p, "(" + std::to_string(p) + ") " + *items[item]);
  }
  set_colour(7);
  return {32, 3, 1, " 番", r.flag == "0" ? 0 : item1_at};
}

// The chronology's five chosen work rows: from the start offset s, steps of 1 to 3 from
// Shuffle1(1 to 5) after RND0(5).
struct Chronology {
  std::vector<ChronologyPair> rows;
  int chosen[kQuestions + 1] = {};  // chosen[1] to chosen[5]
  int hints[6] = {};                // the work rows of hint 1, positions 1 to 5
  int right_at = 0;                 // the position of the asked row among them
};

void print_hint_line(const std::string& text) {
  set_colour(3);
  print_over(1, 11, 48, text);
}

void draw_chronology_question(int q, const SetPlace& place, Chronology& c) {
  if (q == 1) {
    clear_screen();
    int count = kQuestions;
    NO0(place.r, place.level, 1, count);
    draw_line(at(10, 40), at(10, 350), 3, kStyleDotted);
    draw_line(at(554, 40), at(554, 350), 3, kStyleDotted);
    set_colour(6);
    const std::string prompt = "▼何年でしょう？▲";
    for (int k = 1; k <= 9; ++k) print_at(2, k, substring_chars(prompt, k, 1));
    for (int k = 1; k <= kQuestions; ++k) {
      print_at(6, 2 * k - 1, "[    ] " + c.rows[c.chosen[k]].event);
    }
  }
  // Hint 1: nine rows from row q on, five of them; the asked row at position p.
  const int asked = c.chosen[q];
  for (int k = 1; k <= 5; ++k) {
    c.hints[k] = shared.Shuffle2[k] + q - 1;
    if (c.hints[k] == asked) c.hints[k] = kDecoyRow;
  }
  c.right_at = shared.Shuffle2[q] % 5 + 1;
  c.hints[c.right_at] = asked;
  std::string line = "(ﾋﾝﾄ)";
  for (int k = 1; k <= 5; ++k) line += c.rows[c.hints[k]].year + ",";
  print_hint_line(line);
}

// Hint 2, before the second try: the right year and the candidates three and two places after it.
void show_second_hint(int q, const Chronology& c) {
  const int p = c.right_at;
  const int g[4] = {0, c.hints[p], c.hints[(p + 2) % 5 + 1], c.hints[(p + 6) % 5 + 1]};
  const std::string orders = "123213213123123";
  const int m = shared.Shuffle3[q] % 6;
  std::string line = "(ﾋﾝﾄ 2) ";
  for (int k = 0; k < 3; ++k) line += c.rows[g[orders[2 * m + k] - '0']].year + ",  ";
  print_hint_line(line + " ");
}

// A year counts only as typed in digits alone.
bool only_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A question's tries: the second miss gives it up, its answer shown in the red NG0 left, and the
// run goes on; a chronology (`c`) shows its second hint before the last try and takes a year
// only in digits.
Answer answer_question(const Field& f, int q, const Chronology* c) {
  for (;;) {
    if (shared.MissCount > 1) {
      print_over(30, 0, 10, "答は" + to_text(f.right));
      shared.RunResult = kFailed;
      wait_ticks(40);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    if (c && shared.MissCount == 1) show_second_hint(q, *c);
    IN0(f.column, f.row, f.length, f.unit);
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    const double given = to_number(shared.TypedText);
    if (given == f.right && (!c || only_digits(shared.TypedText))) {
      OK0();
      wait_ticks(30);
      return Answer::Right;
    }
    NG0(given, f.right);
  }
}

}  // namespace

std::vector<MistakeQuizRow> mistake_quiz_rows() { return read_mistake_rows(1, 81); }
std::vector<ChronologyPair> chronology_rows() { return read_chronology(1, 65); }

void REKISI6T() {
  shared.UnitTitle = "   歴 史 ク イ ズ";
  shared.MenuLines[1] = "[1] まちがいさがし ---";
  shared.MenuLines[2] = "[2]  〃 (貴族の世の中)";
  shared.MenuLines[3] = "[3]  〃 (武士の 世へ )";
  shared.MenuLines[4] = "[4]  〃 (武士の世の中)";
  shared.MenuLines[5] = "[5]  〃 (明 治 か ら )";
  shared.MenuLines[6] = "[6]  〃 (戦後の新しい)";
  shared.MenuLines[7] = "[7]  年    表  (1) ---";
  shared.MenuLines[8] = "[8]  年    表  (2) ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "歴史クイズ";
}

void REKISI6M() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  const bool chronology = place.row >= 7;
  const int start = kStartRows[place.row - 1][place.level - 1];
  std::vector<MistakeQuizRow> mistakes;
  Chronology c;
  if (chronology) {
    c.rows = read_chronology(start, kChronologyWorkRows);
    RND0(5);
    // Element 9 is whatever an earlier run left there: any value gives an offset 0 to 3.
    c.chosen[0] = (shared.Shuffle1[9] % 4 + 4) % 4;
    for (int k = 1; k <= kQuestions; ++k)
      c.chosen[k] = c.chosen[k - 1] + shared.Shuffle1[k] % 3 + 1;
  } else {
    mistakes = read_mistake_rows(start, kMistakeWorkRows);
  }
  shared.RunStart = timer_seconds();
  RND0(9);
  int previous_first = 0;

  for (int q = 1; q <= kQuestions; ++q) {
    shared.MissCount = 0;
    shared.AnswerColour = 5;
    if (run_ends_at_head({.failure_ends = false})) break;
    blank_cells(20, 0, 20);
    Field f;
    if (chronology) {
      draw_chronology_question(q, place, c);
      f = {7, 2 * q - 1, 4, "", static_cast<int>(to_number(c.rows[c.chosen[q]].year))};
    } else {
      f = draw_mistake_question(q, mistakes[shared.Shuffle2[q] - 1], previous_first);
    }
    if (answer_question(f, q, chronology ? &c : nullptr) == Answer::Escaped) {
      set_colour(7, 0);
      return;
    }
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace pk
