// The README's recipes for a school's accounts, run as written by real accounts: the group
// layout of the record folder, teacher.ini made with the school's codes and kept to the teacher,
// the restore of a unit's backup and of the names, each run twice.
// As root, a child process takes the numbers of accounts nobody has (a pupil, the teacher, their
// group), so no account is made; other users skip these tests. Each recipe is a constant of the
// test and the README must hold it word for word; the test only puts its own folder and numbers
// in place of the README's example path and names.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher_settings.h"
#include "state/main_state.h"
#include "state/shared_state.h"
#include "tests/host_files.h"

namespace pk {
namespace {

constexpr uid_t kPupil = 61001;
constexpr uid_t kTeacher = 61002;
constexpr gid_t kClassGroup = 61000;
constexpr uid_t kItPerson = 0;  // the README's "sudo"

// The README as it is now.
const char* const kGroupLayoutRecipe =
    "cd /mnt/school/drill/pk                             # the folder that 01記録= names\n"
    "sudo mkdir -p RFn RFnBack REC\n"
    "sudo touch name.RF\n"
    "sudo chown -R teacher:pk-class .\n"
    "sudo chmod 2755 .                                   # the teacher's: the group reads it\n"
    "sudo chmod -R g+rwX RFn RFnBack REC name.RF         # what the pupils' runs write\n"
    "sudo find RFn RFnBack REC -type d -exec chmod g+s {} +\n";
const char* const kMakeTeacherIniRecipe =
    "cd /mnt/school/drill/pk                             # the record folder that 01記録= names\n"
    "sudo install -m 600 -o teacher /dev/null teacher.ini   # the teacher's alone, still empty\n"
    "keys() { shuf -r -n 2 -e \"$@\" | tr -d '\\n'; }        # two keys drawn at random\n"
    "{ echo \"aux_entry=$(keys 1 2 3 4 5 6 7 8 9 + . :)\"\n"
    "  echo \"aux_guard=$(keys a b c d e f g h j k m n p q r s t u v w x y z)\"\n"
    "} | sudo tee teacher.ini >/dev/null\n"
    "sudo cat teacher.ini                                # the school's codes: tell the teacher\n";
const char* const kTeacherIniRecipe =
    "sudo chown teacher /mnt/school/drill/pk/teacher.ini   # the teacher's account\n"
    "sudo chmod 600 /mnt/school/drill/pk/teacher.ini\n";
const char* const kRestoreRecipe =
    "cd /mnt/school/drill/pk                             # the record folder that 01記録= names\n"
    "mkdir -p RFn.now                                    # what pupils have saved since, if "
    "anything,\n"
    "now=$(mktemp -d \"RFn.now/$(date +%Y%m%d-%H%M%S)-XXXX\") &&  # each time a folder of its own\n"
    "find RFn -maxdepth 1 -name 'JYOU31.RF*' -exec mv -t \"$now\" {} + &&\n"
    "install -m 664 RFnBack/20260410-093015/JYOU31.RF* RFn/\n";
const char* const kNamesRestoreRecipe =
    "cd /mnt/school/drill/pk                             # the record folder that 01記録= names\n"
    "mkdir -p RFn.now                                    # the names as they are now,\n"
    "now=$(mktemp -d \"RFn.now/$(date +%Y%m%d-%H%M%S)-XXXX\") &&  # each time a folder of its own\n"
    "find . -maxdepth 1 -name name.RF -exec mv -t \"$now\" {} + &&\n"
    "install -m 664 RFnBack/20260410-093015/name.RF name.RF\n";

// The README as it was: the whole folder writable by the group, a restore by cp, then one by mv
// into one folder.
const char* const kFormerGroupRecipe =
    "sudo chgrp -R pk-class /mnt/school/drill/pk         # the folder that 01記録= names\n"
    "sudo chmod -R g+rwX /mnt/school/drill/pk\n"
    "sudo find /mnt/school/drill/pk -type d -exec chmod g+s {} +\n";
const char* const kFormerRestoreRecipe =
    "cd /mnt/school/drill/pk                     # the record folder that 01記録= names\n"
    "mv RFn/KA11.RF RFn/KA11.RF.now              # what pupils have saved since, if anything\n"
    "cp RFnBack/20260410-093015/KA11.RF RFn/     # the backup chosen (or RFnBack/KA11.RF, the "
    "newest)\n";
const char* const kFormerMoveRestoreRecipe =
    "cd /mnt/school/drill/pk                             # the record folder that 01記録= names\n"
    "mkdir -p RFn.now                                    # what pupils have saved since, if "
    "anything\n"
    "mv RFn/JYOU31.RF* RFn.now/\n"
    "install -m 664 RFnBack/20260410-093015/JYOU31.RF* RFn/\n";

// A pupil's attack on the codes.
const char* const kRenameAttack = "mv teacher.ini x\n";

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The recipe with this test's record folder (the working folder) and account numbers in place of
// the README's examples; "sudo" is the IT person's account, which runs those lines anyway.
std::string for_this_test(const std::string& recipe) {
  std::string script = recipe;
  replace_all(script, "/mnt/school/drill/pk", ".");
  replace_all(script, "teacher:pk-class",
              std::to_string(kTeacher) + ":" + std::to_string(kClassGroup));
  replace_all(script, "pk-class", std::to_string(kClassGroup));
  replace_all(script, "chown teacher ", "chown " + std::to_string(kTeacher) + " ");
  replace_all(script, "-o teacher ", "-o " + std::to_string(kTeacher) + " ");
  return "sudo() { \"$@\"; }\n" + script;
}

std::string readme() { return read_host_file(PK_README); }

// Runs `body` in a child process as the account (umask 022, as Debian's accounts have); its
// return value is the child's exit status.
int as_account(uid_t uid, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    const gid_t groups[] = {kClassGroup};
    if (uid != kItPerson &&
        (setgroups(1, groups) != 0 || setgid(kClassGroup) != 0 || setuid(uid) != 0))
      _exit(120);
    umask(022);
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The recipe run by /bin/sh as the account, in the record folder.
int run_recipe(uid_t uid, const std::string& folder, const std::string& recipe) {
  const std::string script = for_this_test(recipe);
  return as_account(uid, [&] {
    if (chdir(folder.c_str()) != 0) return 121;
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    return 122;
  });
}

class SchoolAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "other accounts' numbers need root";
    root_ = make_temp_folder("pk-accounts");
    ASSERT_FALSE(root_.empty());
    chmod(root_.c_str(), 0755);
    records_ = root_ + "/pk";
    ASSERT_EQ(mkdir(records_.c_str(), 0755), 0);
    answers_ = root_ + "/answers";  // what the children say, beside the drive
    ASSERT_EQ(mkdir(answers_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(answers_.c_str(), 0777), 0);
  }
  void TearDown() override {
    if (!root_.empty()) remove_tree(root_);
  }
  // A file as the account that made it would leave it.
  void put(const std::string& rel, const std::string& bytes, uid_t owner, mode_t mode) {
    const std::string path = records_ + "/" + rel;
    ASSERT_TRUE(write_host_file(path, bytes)) << rel;
    ASSERT_EQ(chown(path.c_str(), owner, kClassGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  // What a pupil's run does with the record folder as drive D: the codes it finds, or a save into
  // a unit (and JYOU31's times-table diagnosis). The exit status: 0 saved, the error number of a
  // failed save.
  int pupil_saves(const std::string& code) {
    return as_account(kPupil, [&] {
      HeadlessSession session;
      clear_drive_map();
      set_drive('d', root_);
      shared.RecordFolder = "d:\\pk";
      shared.UserNumber = 1;
      main_state.CurrentCode = code;
      main_state.ClassGrade = "3";
      main_state.ClassNumber = "2";
      try {
        open_unit_record_file();
        update_unit_record([] {});
        close_file();
        if (code == "JYOU31") {
          load_times_table_record();
          save_times_table_record();
        }
        open_name_record_file();
        close_file();
        append_to_text_file("d:\\pk\\REC\\3N2.txt", "saved\r\n");
      } catch (const PkError& e) {
        return e.number();
      }
      return 0;
    });
  }
  // The codes in force for the account: the aux_guard (or the aux_entry, a space and the
  // aux_guard), "unknown" when none opens anything.
  std::string aux_guard_for(uid_t uid, bool with_entry = false) {
    const std::string out = answers_ + "/guard-" + std::to_string(uid);
    as_account(uid, [&] {
      clear_drive_map();
      set_drive('d', root_);
      shared.RecordFolder = "d:\\pk";
      const TeacherSettings codes = teacher_settings();
      const std::string guard = (with_entry ? codes.AuxMenuEntry + " " : "") + codes.AuxGuard;
      return write_host_file(out, codes.Known ? guard : "unknown") ? 0 : 1;
    });
    const std::string guard = read_host_file(out);
    unlink(out.c_str());
    return guard;
  }
  // Every file under the record folder whose bytes are `bytes`, by path from there.
  std::vector<std::string> files_holding(const std::string& bytes) {
    std::vector<std::string> found;
    walk(records_, "", bytes, found);
    return found;
  }
  static void walk(const std::string& folder, const std::string& rel, const std::string& bytes,
                   std::vector<std::string>& found) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "/" + name;
      struct stat st;
      if (lstat(path.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) walk(path, rel + name + "/", bytes, found);
      if (S_ISREG(st.st_mode) && read_host_file(path) == bytes) found.push_back(rel + name);
    }
    closedir(dir);
  }
  std::string root_;
  std::string records_;
  std::string answers_;
};

TEST_F(SchoolAccounts, TheReadmeHoldsTheRecipesTested) {
  for (const char* recipe : {kGroupLayoutRecipe, kMakeTeacherIniRecipe, kTeacherIniRecipe,
                             kRestoreRecipe, kNamesRestoreRecipe})
    EXPECT_NE(readme().find(cp932_to_utf8(recipe)), std::string::npos) << cp932_to_utf8(recipe);
}

// The former layout let a pupil rename teacher.ini away; the defaults then opened the teacher's
// screens. A missing teacher.ini in a folder that others may change now leaves the codes unknown,
// and the layout of today keeps the file where it is.
TEST_F(SchoolAccounts, APupilCannotRenameTeacherIniAwayNorOpenTheDefaults) {
  ASSERT_EQ(chown(records_.c_str(), kTeacher, kClassGroup), 0);
  put("teacher.ini", "aux_guard=42\n", kItPerson, 0644);
  ASSERT_EQ(run_recipe(kItPerson, records_, kFormerGroupRecipe), 0);
  ASSERT_EQ(run_recipe(kItPerson, records_, kTeacherIniRecipe), 0);
  EXPECT_EQ(aux_guard_for(kTeacher), "42");
  EXPECT_EQ(aux_guard_for(kPupil), "unknown");                // mode 600
  EXPECT_EQ(run_recipe(kPupil, records_, kRenameAttack), 0);  // the former layout's fault
  EXPECT_EQ(aux_guard_for(kPupil), "unknown");                // but not the defaults "97"
  ASSERT_EQ(rename((records_ + "/x").c_str(), (records_ + "/teacher.ini").c_str()), 0);

  ASSERT_EQ(run_recipe(kItPerson, records_, kGroupLayoutRecipe), 0);
  EXPECT_NE(run_recipe(kPupil, records_, kRenameAttack), 0);
  EXPECT_EQ(read_host_file(records_ + "/teacher.ini"), "aux_guard=42\n");
  EXPECT_EQ(aux_guard_for(kTeacher), "42");
  EXPECT_EQ(aux_guard_for(kPupil), "unknown");
  EXPECT_EQ(pupil_saves("KA11"), 0);  // the records, the names and the log still take the save
  // A teacher.ini its owner removed from a folder only the owner changes: the defaults.
  ASSERT_EQ(unlink((records_ + "/teacher.ini").c_str()), 0);
  EXPECT_EQ(aux_guard_for(kPupil), "97");
}

// The former restore by cp under umask 022 left the unit's file 0644, and every pupil's save
// ended with error 70; the recipe of today gives the unit's files, its times-table diagnosis
// among them, back with the record folder's mode.
TEST_F(SchoolAccounts, TheRestoreRecipeLeavesAUnitAPupilCanSaveInto) {
  ASSERT_EQ(run_recipe(kItPerson, records_, kGroupLayoutRecipe), 0);
  ASSERT_EQ(mkdir((records_ + "/RFnBack/20260410-093015").c_str(), 0755), 0);
  const std::string diagnosis = std::string(4, '\0') + std::string(96, '3');
  for (const char* code : {"KA11", "JYOU31"}) {
    put(std::string("RFn/") + code + ".RF", std::string(128, '\0'), kPupil, 0664);
    put(std::string("RFnBack/20260410-093015/") + code + ".RF", std::string(128, '\1'), kTeacher,
        0644);
  }
  put("RFnBack/20260410-093015/JYOU31.RF2", diagnosis, kTeacher, 0644);

  ASSERT_EQ(run_recipe(kTeacher, records_, kFormerRestoreRecipe), 0);
  EXPECT_EQ(pupil_saves("KA11"), kErrPermission);

  ASSERT_EQ(run_recipe(kTeacher, records_, kRestoreRecipe), 0);
  EXPECT_EQ(read_host_file(records_ + "/RFn/JYOU31.RF2"), diagnosis);
  EXPECT_EQ(read_host_file(records_ + "/RFn/JYOU31.RF").substr(0, 128), std::string(128, '\1'));
  EXPECT_EQ(pupil_saves("JYOU31"), 0);
  const std::vector<std::string> kept = files_holding(std::string(128, '\0'));
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                          [](const std::string& rel) {
                            return rel.substr(0, 8) == "RFn.now/" &&
                                   rel.substr(rel.size() - 10) == "/JYOU31.RF";
                          }),
            1);
}

// The layout makes no teacher.ini, so the former codes recipe gave away a file that was not there
// and every account had the printed defaults; the recipe of today makes it with codes of the
// school's own, the teacher's alone before it holds them, and the defaults open nothing.
TEST_F(SchoolAccounts, TheCodesRecipeMakesTeacherIniWithTheSchoolsOwnCodes) {
  ASSERT_EQ(run_recipe(kItPerson, records_, kGroupLayoutRecipe), 0);
  EXPECT_NE(run_recipe(kItPerson, records_, kTeacherIniRecipe), 0);  // no such file
  EXPECT_EQ(aux_guard_for(kPupil), "97");                            // the printed defaults

  ASSERT_EQ(run_recipe(kItPerson, records_, kMakeTeacherIniRecipe), 0);
  struct stat st;
  ASSERT_EQ(stat((records_ + "/teacher.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kTeacher);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string codes = aux_guard_for(kTeacher, true);
  ASSERT_EQ(codes.size(), 5u) << codes;  // both taken: neither left the default in force
  EXPECT_NE(codes.substr(0, 2), "+-");
  EXPECT_NE(codes.substr(3), "97");
  EXPECT_EQ(read_host_file(records_ + "/teacher.ini"),
            "aux_entry=" + codes.substr(0, 2) + "\naux_guard=" + codes.substr(3) + "\n");
  EXPECT_EQ(aux_guard_for(kPupil), "unknown");
  EXPECT_NE(run_recipe(kPupil, records_, kRenameAttack), 0);
  EXPECT_EQ(pupil_saves("KA11"), 0);
}

// The former restore, run a second time, put what the pupils saved in between over what the first
// run set aside: the records the backup replaced were then in no folder. Run twice, the recipe of
// today keeps both, and the unit's file takes the pupils' saves after each run.
TEST_F(SchoolAccounts, TheRestoreRecipeRunTwiceKeepsEveryRecord) {
  for (const char* recipe : {kFormerMoveRestoreRecipe, kRestoreRecipe}) {
    const bool former = recipe == kFormerMoveRestoreRecipe;
    SCOPED_TRACE(former ? "the former recipe" : "the recipe of today");
    remove_tree(records_);
    ASSERT_EQ(mkdir(records_.c_str(), 0755), 0);
    ASSERT_EQ(run_recipe(kItPerson, records_, kGroupLayoutRecipe), 0);
    ASSERT_EQ(mkdir((records_ + "/RFnBack/20260410-093015").c_str(), 0755), 0);
    const std::string current = std::string(128, '\2');
    put("RFn/JYOU31.RF", current, kPupil, 0664);
    put("RFn/JYOU31.RF2", std::string(4, '\0') + std::string(96, '2'), kPupil, 0664);
    const std::string backup = std::string(128, '\1');
    put("RFnBack/20260410-093015/JYOU31.RF", backup, kTeacher, 0644);
    put("RFnBack/20260410-093015/JYOU31.RF2", std::string(4, '\0') + std::string(96, '3'), kTeacher,
        0644);

    ASSERT_EQ(run_recipe(kTeacher, records_, recipe), 0);
    EXPECT_EQ(read_host_file(records_ + "/RFn/JYOU31.RF"), backup);
    ASSERT_EQ(pupil_saves("JYOU31"), 0);
    const std::string saved_since = read_host_file(records_ + "/RFn/JYOU31.RF");
    ASSERT_NE(saved_since, backup);
    ASSERT_EQ(run_recipe(kTeacher, records_, recipe), 0);
    EXPECT_EQ(read_host_file(records_ + "/RFn/JYOU31.RF"), backup);
    EXPECT_EQ(files_holding(saved_since).size(), 1u);
    if (former) {
      EXPECT_TRUE(files_holding(current).empty());  // the fault: gone from every folder
      continue;
    }
    ASSERT_EQ(files_holding(current).size(), 1u);
    EXPECT_NE(files_holding(current)[0], files_holding(saved_since)[0]);
    EXPECT_EQ(files_holding(current)[0].substr(0, 8), "RFn.now/");
    EXPECT_EQ(files_holding(saved_since)[0].substr(0, 8), "RFn.now/");
    EXPECT_EQ(pupil_saves("JYOU31"), 0);
  }
}

// The names the same way: each run sets aside the names as they are into a folder of its own, and
// the names file it puts back takes a pupil's name change.
TEST_F(SchoolAccounts, TheNamesRestoreRecipeRunTwiceKeepsEveryName) {
  ASSERT_EQ(run_recipe(kItPerson, records_, kGroupLayoutRecipe), 0);
  ASSERT_EQ(mkdir((records_ + "/RFnBack/20260410-093015").c_str(), 0755), 0);
  const std::string current = std::string(1000, 'a');
  put("name.RF", current, kPupil, 0664);
  const std::string backup = std::string(1000, 'b');
  put("RFnBack/20260410-093015/name.RF", backup, kTeacher, 0644);
  ASSERT_EQ(run_recipe(kTeacher, records_, kNamesRestoreRecipe), 0);
  EXPECT_EQ(read_host_file(records_ + "/name.RF"), backup);
  const std::string changed = std::string(1000, 'c');
  ASSERT_EQ(
      as_account(kPupil, [&] { return write_host_file(records_ + "/name.RF", changed) ? 0 : 1; }),
      0);  // a pupil's name change
  ASSERT_EQ(run_recipe(kTeacher, records_, kNamesRestoreRecipe), 0);
  EXPECT_EQ(read_host_file(records_ + "/name.RF"), backup);
  EXPECT_EQ(files_holding(current).size(), 1u);
  EXPECT_EQ(files_holding(changed).size(), 1u);
}

}  // namespace
}  // namespace pk
