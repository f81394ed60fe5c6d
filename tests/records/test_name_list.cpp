// The name list "name.txt": import, export, the round trip, refused keys and the teacher's
// confirmation field.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "tests/records/record_screens_fixture.h"

namespace pk {
namespace {

class NameList : public RecordScreensTest {
 protected:
  void SetUp() override {
    RecordScreensTest::SetUp();
    // The teacher's screen, as the auxiliary menu leaves it.
    set_window_size(800, 600);
    set_font_size(16);
    record_state.KeptFontSize = 32;
    shared.UserNumber = 1;
  }
  // A name record: extra seconds, then the name blank-padded to 18 bytes.
  static std::string name_record(const std::string& name, int seconds) {
    std::string r = be({(seconds >> 8) & 0xFF, seconds & 0xFF}) + name;
    r.resize(20, ' ');
    return r;
  }
  std::string list() { return bytes_of("/pk/name.txt"); }
  static std::string header() { return "年組番 名前(８字)+延長時間(半角)\r\n"; }
  void import(const std::string& text) {
    put("/pk/name.txt", text);
    import_name_list();
  }
};

TEST_F(NameList, ImportedEntriesAsTheListReadsThem) {
  struct Case {
    const char* line;
    long record;
    const char* name;
    int seconds;
  };
  const Case cases[] = {
      {"10101=", 1, "", 0},
      {"30207=はなこ+45", 407, "はなこ", 45},
      {"10101=はなこ,さん", 1, "はなこ", 0},        // the item after the comma has no "="
      {"10101=ab+5", 1, "ab+5", 0},                 // a "+" before byte 7 belongs to the name
      {"10102=たろうくん+-5", 2, "たろうくん", 0},  // no fewer seconds than the base
      {"10102=たろうくん+-32768", 2, "たろうくん", 0},
      {"10103=じろう   +99999", 3, "じろう", 32767},                   // more than 16 bits hold
      {"10104=ながいながいながいなまえ", 4, "ながいながいながい", 0},  // cut at 18 bytes
      {"１０１０５＝ゆき", 5, "ゆき", 0},  // a full-width key and "＝" move no byte of the name
      {"\"10106=a,b+7\"", 6, "a,b+7", 0},  // quoted: the comma stays
      {"10107=last", 7, "last", 0},        // the last line, without a line end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    import(header() + c.line);
    EXPECT_EQ(record(name_file(), c.record, 20), name_record(c.name, c.seconds));
  }
  // The key's record beyond the end of the file: grown to the end of that grade block first.
  EXPECT_EQ(name_file().size(), (300u + 100 + 50) * 20);
  EXPECT_EQ(record(name_file(), 450, 20), name_record("", 0));
}

// A list saved by a Linux editor is UTF-8, with or without the byte-order mark: its names come
// in as the names they spell, and a list in cp932 reads as it always has.
TEST_F(NameList, AUtf8ListIsReadAsUtf8) {
  const std::string names = header() + "10101=はなこ+45\r\n\"10102=ゆき,こ\"\r\n10103=〜み\r\n";
  const std::string utf8 = cp932_to_utf8(names);
  for (const std::string& text : {utf8, "\xEF\xBB\xBF" + utf8, names}) {
    SCOPED_TRACE(text.substr(0, 3));
    import(text);
    EXPECT_EQ(record(name_file(), 1, 20), name_record("はなこ", 45));
    EXPECT_EQ(record(name_file(), 2, 20), name_record("ゆき,こ", 0));
    EXPECT_EQ(record(name_file(), 3, 20), name_record("～み", 0));  // U+301C is cp932's ～
  }
}

// A UTF-8 list with a Shift_JIS line pasted in, a line of half-width katakana (which spells UTF-8
// by chance) and its last line cut in the middle of a character by a copy that stopped: each line
// reads in its own encoding, the cut one is refused with its number, the names file as it was is
// kept in a dated folder of RFnBack, and the screen says how many names came in.
TEST_F(NameList, EachLineOfAMixedListIsReadInItsOwnEncoding) {
  std::string before;
  for (int k = 1; k <= 50; ++k) before += name_record(k == 5 ? "まえのなまえ" : "", 0);
  put("/pk/name.RF", before);
  const std::string cut = cp932_to_utf8("10105=さくら");
  type("<Enter>");  // the teacher has read the refusal
  import(cp932_to_utf8(header() + "10101=はなこ+45\r\n") + "10102=たろう\r\n" +
         cp932_to_utf8("10103=ゆき\r\n") + "10104=ﾐｶ\r\n10106=\r\n" +
         cut.substr(0, cut.size() - 1));
  save_png("name-import-mixed");
  EXPECT_EQ(record(name_file(), 1, 20), name_record("はなこ", 45));
  EXPECT_EQ(record(name_file(), 2, 20), name_record("たろう", 0));
  EXPECT_EQ(record(name_file(), 3, 20), name_record("ゆき", 0));
  EXPECT_EQ(record(name_file(), 4, 20), name_record("ﾐｶ", 0));
  EXPECT_EQ(record(name_file(), 5, 20), name_record("まえのなまえ", 0));  // refused: as it was
  EXPECT_EQ(record(name_file(), 6, 20), name_record("", 0));  // an empty entry: no name counted
  EXPECT_EQ(row_text(8), utf8("    7 行目 文字の途中で 切れています: 10105=さく?"));
  EXPECT_EQ(row_text(3), utf8("   4 人分の 名前を 読み込みました。"));
  std::vector<std::string> folders;
  if (DIR* dir = opendir((root_ + "/pk/RFnBack").c_str())) {
    while (const dirent* e = readdir(dir))
      if (e->d_name[0] != '.') folders.push_back(e->d_name);
    closedir(dir);
  }
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(bytes_of("/pk/RFnBack/" + folders[0] + "/name.RF"), before);
  EXPECT_EQ(row_text(4), utf8("  もとの 名前記録: c:\\pk\\RFnBack\\" + folders[0] + "\\name.RF"));
}

TEST_F(NameList, KeysOutsideTheLearnerSlotsAreRefusedWithAMessage) {
  type("<Enter>");  // the teacher has read the refusals
  import(header() +
         "10101=あいう+10\r\n10150=ごじゅう\r\n70101=ななねん\r\n10001=ぜろくみ\r\n"
         "00101=ぜろねん\r\n1=みじかい\r\n10102=うえお\r\n");
  save_png("name-import-refused");
  const std::string file = name_file();
  EXPECT_EQ(file.size(), 50u * 20);  // nothing beyond the first block was grown or written
  EXPECT_EQ(record(file, 1, 20), name_record("あいう", 10));
  EXPECT_EQ(record(file, 2, 20), name_record("うえお", 0));
  for (long k = 3; k <= 50; ++k) EXPECT_EQ(record(file, k, 20), name_record("", 0)) << k;
  EXPECT_NE(row_text(7).find(utf8("読み込みません")), std::string::npos) << row_text(7);
  EXPECT_EQ(row_text(8), utf8("    10150=ごじゅう"));
  EXPECT_EQ(row_text(12), utf8("    1=みじかい"));
  EXPECT_NE(row_text(35).find(utf8(" 5 行を読み込みませんでした")), std::string::npos)
      << row_text(35);
}

TEST_F(NameList, ExportWritesEveryLearnerButSlotFifty) {
  std::string file;
  for (int k = 1; k <= 50; ++k) file += name_record(k == 50 ? "ごじゅう" : "", 0);
  file.replace(0, 20, name_record("  はなこ  ", 30));
  file.replace(20, 20, name_record("たろうくん", 0));
  file.replace(40, 20, name_record("", -20));  // a damaged value: no seconds below 0 go out
  put("/pk/name.RF", file + name_record("にねん", 0));  // record 51: grade 2, learner 1
  export_name_list();
  const std::string text = list();
  EXPECT_EQ(text.substr(0, header().size()), header());
  EXPECT_NE(text.find("\r\n10101=はなこ+30\r\n10102=たろうくん\r\n10103=\r\n"), std::string::npos);
  EXPECT_EQ(text.find("10150"), std::string::npos);
  EXPECT_NE(text.find("\r\n10149=\r\n20101=にねん\r\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 49 + 1);
}

// What an export writes, an import gives back: names and extra seconds, byte for byte.
// Every name of the school is the teacher's account's alone, a new list and a rewritten one (which
// a pupil's account could read and change before, mode 0664), and the screen says where it went.
TEST_F(NameList, TheExportIsTheTeachersAloneAndSaysWhere) {
  put("/pk/name.RF", name_record("はなこ", 0));
  for (const bool old_list : {false, true}) {
    SCOPED_TRACE(old_list ? "a list there before" : "a new list");
    if (old_list) chmod((root_ + "/pk/name.txt").c_str(), 0664);
    export_name_list();
    struct stat st;
    ASSERT_EQ(stat((root_ + "/pk/name.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(list().find("10101=はなこ"), std::string::npos);
    EXPECT_EQ(row_text(7), utf8("  出力しました: c:\\pk\\name.txt"));
    EXPECT_EQ(row_text(8), "  " + root_ + "/pk/name.txt");
    save_png("name-export");
  }
}

TEST_F(NameList, ExportThenImportRoundTrips) {
  std::string file;
  for (int k = 1; k <= 50; ++k) file += name_record("", 0);
  const struct {
    long k;
    const char* name;
    int seconds;
  } names[] = {
      {1, "はなこ", 30},    {2, "ab", 5},    {3, "", 45},
      {4, "たろうくん", 0}, {5, "花子", 20}, {6, "a,b", 7},
      {7, "ｶﾀｶﾅ", 12},      {8, "ab+c", 9},  {9, "ながいなまえです", 32767},
      {10, "x", 1},
  };
  for (const auto& n : names) file.replace((n.k - 1) * 20, 20, name_record(n.name, n.seconds));
  put("/pk/name.RF", file);
  export_name_list();
  const std::string exported = list();
  EXPECT_NE(exported.find("10102=ab    +5\r\n"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"10106=a,b   +7\"\r\n"), std::string::npos) << exported;
  unlink((root_ + "/pk/name.RF").c_str());
  import_name_list();
  EXPECT_EQ(name_file(), file);
  export_name_list();
  EXPECT_EQ(list(), exported);
}

// A pupil's name change that would rename a classmate through the list: the quote goes at the
// name change, at the import and (for a name stored earlier) at the export.
TEST_F(NameList, ANameCannotRenameAClassmateThroughTheList) {
  std::string file;
  for (int k = 1; k <= 50; ++k) file += name_record(k == 3 ? "さぶろう" : "", 0);
  file.replace(20, 20, name_record("y\",10103=aho", 0));  // stored before quotes were kept out
  put("/pk/name.RF", file);
  shared.UserNumber = 1;
  save_name_record("x\",10103=baka");  // typed at code 88
  EXPECT_EQ(record(name_file(), 1, 20), name_record("x',10103=baka", 0));
  export_name_list();
  EXPECT_NE(list().find("\r\n\"10101=x',10103=baka\"\r\n\"10102=y',10103=aho\"\r\n"),
            std::string::npos)
      << utf8(list());
  import_name_list();
  EXPECT_EQ(record(name_file(), 1, 20), name_record("x',10103=baka", 0));
  EXPECT_EQ(record(name_file(), 2, 20), name_record("y',10103=aho", 0));
  EXPECT_EQ(record(name_file(), 3, 20), name_record("さぶろう", 0));
  // A quote in a list written by hand goes too.
  import(header() + "10104=a\"b\r\n");
  EXPECT_EQ(record(name_file(), 4, 20), name_record("a'b", 0));
}

// Control bytes in a name would cut the list's lines: a CR LF exported makes the rest of the name
// another learner's entry. They become blanks at the name change, at the import and (for a name
// stored earlier) at the export.
TEST_F(NameList, ControlBytesInANameBecomeBlanks) {
  std::string file;
  for (int k = 1; k <= 50; ++k) file += name_record("", 0);
  file.replace(20, 20, name_record("ゆき\r\n10103=x", 0));  // stored before
  put("/pk/name.RF", file);
  shared.UserNumber = 1;
  save_name_record("a\tb\x7f\x1a");  // typed at code 88
  EXPECT_EQ(record(name_file(), 1, 20), name_record("a b", 0));
  export_name_list();
  const std::string text = list();
  EXPECT_NE(text.find("\r\n10101=a b\r\n10102=ゆき  10103=x\r\n10103=\r\n"), std::string::npos)
      << utf8(text);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 49);
  import(header() +
         "10104=c\x01"
         "d\r\n");
  EXPECT_EQ(record(name_file(), 3, 20), name_record("", 0));
  EXPECT_EQ(record(name_file(), 4, 20), name_record("c d", 0));
}

// An old editor's end mark inside the list ends it there: the teacher is told after which line, and
// the names after it keep what they had.
TEST_F(NameList, AListEndedEarlyByAByte26SaysWhere) {
  type("<Enter>");  // the teacher has read it
  import(header() + "10101=あい\r\n10102=かき\r\n10103=さ\x1aし\r\n10104=たち\r\n");
  save_png("name-import-cut-short");
  EXPECT_EQ(record(name_file(), 3, 20), name_record("さ", 0));
  EXPECT_EQ(record(name_file(), 4, 20), name_record("", 0));
  EXPECT_NE(row_text(36).find(utf8("name.txt は 4 行目の 文字コード 26 で終わり")),
            std::string::npos)
      << row_text(36);
  // A mark at the very end cuts nothing off: nothing to say, no key to wait for.
  clear_screen();
  import(header() + "10101=あい\r\n\x1a");
  EXPECT_EQ(row_text(36), "");
}

TEST_F(NameList, TheMenuRunsOnlyOnFive) {
  struct Case {
    const char* direction;
    const char* keys;
    bool exported;
    const char* title;
  };
  const Case cases[] = {
      {"-", "5<Enter>", true, "  名前記録をテキストname.txtに出力"},
      {"-", "0<Enter>", false, "  名前記録をテキストname.txtに出力"},
      {"-", "<Esc>", false, "  名前記録をテキストname.txtに出力"},
      {"+", "55<Enter>", false, "  名前記録をテキストname.txtから入力"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    unlink((root_ + "/pk/name.txt").c_str());
    record_state.NameListDirection = c.direction;
    type(c.keys);
    name_list_menu();
    if (std::string(c.keys) == "0<Enter>") save_png("name-list-menu");
    EXPECT_EQ(list() != "(missing)", c.exported);
    if (!c.exported) {
      EXPECT_EQ(row_text(1), utf8(c.title));
    }
  }
}

TEST_F(NameList, TheTeachersNumberField) {
  struct Case {
    const char* keys;
    const char* typed;
  };
  const Case cases[] = {
      {"5<Enter>", "5"},
      {"1234567<Enter>", "7"},   // a sixth key drops the entry and is dropped itself
      {"<Enter>7<Enter>", "7"},  // Enter on an empty field starts it afresh
      {"12<BS>3<Enter>", "13"},  // any key outside "*" to ":" deletes
      {"1a<Enter>", "<Esc>"},    // deleting the only character starts afresh; then Esc
      {"*/,<Enter>", "*/,"},     // kept as typed
      {"<Esc>", "<Esc>"},
  };
  main_state.FieldUnitWord = "番";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    type(c.keys);
    if (std::string(c.keys) == "1a<Enter>") type("<Esc>");
    teacher_number_field(24, 10, 5);
    EXPECT_EQ(shared.TypedText, std::string(c.typed) == "<Esc>" ? "\x1b" : c.typed);
  }
  type("42<Enter>");
  teacher_number_field(24, 10, 5);
  EXPECT_EQ(row_text(10).substr(24), utf8("42番"));
}

}  // namespace
}  // namespace pk
