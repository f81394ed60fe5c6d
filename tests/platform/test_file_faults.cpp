// The file layer against what a school's machines do to it: odd things at a record file's name, a
// backup folder on another file system, and workstations whose clocks disagree with the share's.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "tests/platform/temp_drive.h"
#include "tests/workstations.h"

namespace pk {
namespace {

class FileFaults : public TempDriveTest {
 protected:
  void TearDown() override {
    set_host_name_for_tests("");
    if (!other_.empty()) remove_tree(other_);
    TempDriveTest::TearDown();
  }
  // A fresh folder on another file system than the drive's, or "" when this machine has none
  // that can be written.
  std::string folder_on_another_file_system() {
    struct stat drive;
    if (stat(root_.c_str(), &drive) != 0) return "";
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    for (const std::string& base : {std::string("/dev/shm"), std::string("/var/tmp"),
                                    std::string(runtime ? runtime : ""), std::string("/run/shm")}) {
      struct stat st;
      if (base.empty() || stat(base.c_str(), &st) != 0 || st.st_dev == drive.st_dev) continue;
      std::string tmpl = base + "/pk-other-XXXXXX";
      if (mkdtemp(tmpl.data()) == nullptr) continue;
      other_ = tmpl;
      return other_;
    }
    return "";
  }
  static mode_t mode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // A process number that has ended.
  static pid_t ended_process() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
  }
  std::string other_;
};

// What stands at a record file's name and is no regular file (a device, a FIFO, a folder, a link
// to nothing) is refused by a message that names it, never read as empty records, and no open
// waits or spins. A link to a regular file is a record file like any other.
TEST_F(FileFaults, ARecordFileThatIsNoRegularFileIsRefusedByName) {
  mkdir((root_ + "/pk/RF1").c_str(), 0777);
  ASSERT_EQ(symlink("/dev/zero", (root_ + "/pk/RF1/SU7.RF").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (root_ + "/pk/name.RF").c_str()), 0);
  ASSERT_EQ(mkfifo((root_ + "/pk/M_TOBI2.RF3").c_str(), 0666), 0);
  ASSERT_EQ(symlink((root_ + "/pk/gone.RF").c_str(), (root_ + "/pk/dangling.RF").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/pk/gone.txt").c_str(), (root_ + "/pk/log.txt").c_str()), 0);
  mkdir((root_ + "/pk/folder.RF").c_str(), 0777);
  put("/pk/real.RF", "abcd");
  ASSERT_EQ(symlink((root_ + "/pk/real.RF").c_str(), (root_ + "/pk/link.RF").c_str()), 0);
  // In a process of its own, ended by an alarm should an open wait.
  const pid_t station = start_station([&] {
    alarm(20);
    bool refused_by_name = true;
    for (const char* name : {"c:\\pk\\rf1\\su7.rf", "c:\\pk\\name.RF", "c:\\pk\\M_TOBI2.RF3",
                             "c:\\pk\\dangling.RF", "c:\\pk\\folder.RF"}) {
      try {
        open_file(std::string("c:(4)") + (name + 2), kModeRandom, 1);
        std::fprintf(stderr, "opened: %s\n", name);
        refused_by_name = false;
        close_file(1);
      } catch (const PkError& e) {
        if (e.number() != kErrPermission || e.advice().empty() || e.advice()[0] != name) {
          std::fprintf(stderr, "%s: %s\n", name, e.what());
          refused_by_name = false;
        }
      }
    }
    // A link to nothing is a missing file to a text file's append too, and is not made.
    const int append_error = error_of([] { append_to_text_file("c:\\pk\\log.txt", "x\r\n"); });
    std::string field;
    open_file("c:(4)\\pk\\link.RF", kModeRandom, 1);
    field_record(1, {{&field, 4}});
    get_record(1, 1);
    close_file(1);
    return refused_by_name && append_error == kErrPathNotFound && field == "abcd" &&
           read_host_file(root_ + "/pk/gone.RF") == "(missing)";
  });
  EXPECT_TRUE(stations_ended_well({station}));
}

// An erasure with RFnBack a link to a folder on another disk: the record file open under its whole
// file's lock is copied there, with its mode, its holes and its bytes, and then deleted, and the
// lock holds throughout: a save waiting for it then finds the file gone from its place and is
// made in the file that place holds next, never lost in the deleted one.
TEST_F(FileFaults, AnOpenRecordFileMovesToABackupFolderOnAnotherFileSystem) {
  const std::string other = folder_on_another_file_system();
  if (other.empty()) GTEST_SKIP() << "no second file system to write to";
  ASSERT_EQ(symlink(other.c_str(), (root_ + "/pk/RFnBack").c_str()), 0);
  constexpr long long kSize = 1LL << 30;
  ASSERT_TRUE(write_sparse_host_file(root_ + "/pk/KA11.RF", "0123", kSize, "wxyz"));
  chmod((root_ + "/pk/KA11.RF").c_str(), 0640);
  // Another workstation looks at the file's locks through a descriptor of its own.
  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t prober = start_station([&] {
    alarm(20);  // never outlives a test that failed before asking
    const int fd = open((root_ + "/pk/KA11.RF").c_str(), O_RDONLY);
    char byte = 0;
    if (fd < 0 || write(ready[1], "r", 1) != 1 || read(go[0], &byte, 1) != 1) return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_WRLCK && lock.l_pid == getppid();
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  std::string field;
  open_file("c:(4)\\pk\\KA11.RF", kModeRandom, 1);
  field_record(1, {{&field, 4}});
  bool still_locked = false;
  const bool moved = with_file_locked(1, [&] {
    move_open_file(1, "c:\\pk\\rfnback\\KA11.RF", MoveMode::kKeepDestination);
    // A descriptor of the file closed by the copy would have dropped the lock by now, and a save
    // could still land in the file being deleted.
    ASSERT_EQ(write(go[1], "g", 1), 1);
    still_locked = stations_ended_well({prober});
  });
  EXPECT_TRUE(still_locked);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(with_record_locked(1, 1, [] {}));  // a save looks for the file in its place
  get_record(1, 1);                               // the number still holds the old file
  EXPECT_EQ(field, "0123");
  close_file(1);
  EXPECT_FALSE(file_exists("c:\\pk\\KA11.RF"));
  EXPECT_EQ(names_in_folder(other), std::vector<std::string>{"KA11.RF"});
  EXPECT_EQ(mode_of(other + "/KA11.RF"), 0640u);
  struct stat st;
  ASSERT_EQ(stat((other + "/KA11.RF").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, kSize);
  EXPECT_LT(st.st_blocks * 512, 1 << 20);  // the holes stay holes
  open_file("c:(4)\\pk\\RFnBack\\KA11.RF", kModeRandom, 1);
  field_record(1, {{&field, 4}});
  get_record(1, kSize / 4);
  EXPECT_EQ(field, "wxyz");
  close_file(1);
}

// The other moves an erasure makes across file systems: an older backup retired by move_file, an
// entry at a backup's name by move_entry. A destination that exists is never replaced, and a move
// that fails, a copy cut short included, leaves the source as it was and no temporary file.
TEST_F(FileFaults, MovesToAnotherFileSystemNeverReplaceAndLeaveNothingHalfDone) {
  const std::string other = folder_on_another_file_system();
  if (other.empty()) GTEST_SKIP() << "no second file system to write to";
  ASSERT_EQ(symlink(other.c_str(), (root_ + "/pk/RFnBack").c_str()), 0);
  mkdir((other + "/20260410-093015").c_str(), 0777);
  put("/pk/nameBack.RF", "names");
  chmod((root_ + "/pk/nameBack.RF").c_str(), 0604);
  move_file("c:\\pk\\nameBack.RF", "c:\\pk\\RFnBack\\20260410-093015\\nameBack.RF",
            MoveMode::kKeepDestination);
  EXPECT_EQ(read_host_file(other + "/20260410-093015/nameBack.RF"), "names");
  EXPECT_EQ(mode_of(other + "/20260410-093015/nameBack.RF"), 0604u);
  EXPECT_FALSE(file_exists("c:\\pk\\nameBack.RF"));

  put("/pk/nameBack.RF", "newer");
  EXPECT_EQ(error_of([] {
              move_file("c:\\pk\\nameBack.RF", "c:\\pk\\RFnBack\\20260410-093015\\nameBack.RF",
                        MoveMode::kKeepDestination);
            }),
            kErrFileExists);
  EXPECT_EQ(error_of([] {
              move_entry("c:\\pk\\nameBack.RF", "c:\\pk\\RFnBack\\20260410-093015\\nameBack.RF");
            }),
            kErrFileExists);
  EXPECT_EQ(read_host_file(other + "/20260410-093015/nameBack.RF"), "names");
  EXPECT_EQ(bytes_of("/pk/nameBack.RF"), "newer");

  // A copy cut short by a file size limit (a full disk alike).
  const std::string big(200000, 'r');
  put("/pk/KA11.RF", big);
  const pid_t cut = start_station([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    return error_of([] {
             move_file("c:\\pk\\KA11.RF", "c:\\pk\\RFnBack\\KA11.RF", MoveMode::kKeepDestination);
           }) != 0;
  });
  EXPECT_TRUE(stations_ended_well({cut}));
  EXPECT_EQ(bytes_of("/pk/KA11.RF"), big);
  EXPECT_EQ(names_in_folder(other), std::vector<std::string>{"20260410-093015"});

  // An entry that is no file cannot be copied: it stays, and the error names it.
  ASSERT_EQ(symlink("KA11.RF", (root_ + "/pk/linkBack.RF").c_str()), 0);
  try {
    move_entry("c:\\pk\\linkBack.RF", "c:\\pk\\RFnBack\\linkBack.RF");
    ADD_FAILURE() << "a link moved to another file system";
  } catch (const PkError& e) {
    EXPECT_EQ(e.number(), kErrDeviceIO);
    ASSERT_FALSE(e.advice().empty());
    EXPECT_EQ(e.advice()[0], "c:\\pk\\linkBack.RF");
  }
  EXPECT_EQ(entry_kind("c:\\pk\\linkBack.RF"), EntryKind::kOther);
  move_entry("c:\\pk\\KA11.RF", "c:\\pk\\RFnBack\\KA11.RF");
  EXPECT_EQ(read_host_file(other + "/KA11.RF"), big);
  EXPECT_EQ(names_in_folder(other), (std::vector<std::string>{"20260410-093015", "KA11.RF"}));
}

// A teacher's export is written while a workstation whose clock runs two hours ahead starts and
// sweeps the folder: to it the export's temporary file looks two hours old, yet it is another
// running program's, so it stays, and the export ends well.
TEST_F(FileFaults, ASweepLeavesARunningRewriteAloneWhateverTheClocks) {
  int written[2];
  int swept[2];
  ASSERT_EQ(pipe(written), 0);
  ASSERT_EQ(pipe(swept), 0);
  const pid_t teacher = start_station([&] {
    alarm(20);  // never outlives a test that failed before answering
    open_file("c:\\pk\\name.txt", kModeWrite, 1);
    print_to_file(1, std::string("10101=sakura"));
    char byte = 0;
    if (write(written[1], "w", 1) != 1 || read(swept[0], &byte, 1) != 1) return false;
    close_file(1);
    return true;
  });
  char byte = 0;
  ASSERT_EQ(read(written[0], &byte, 1), 1);
  const time_t two_hours_ago = time(nullptr) - 7200;
  const utimbuf earlier{two_hours_ago, two_hours_ago};
  for (const std::string& name : names_in_folder(root_ + "/pk"))
    utime((root_ + "/pk/" + name).c_str(), &earlier);
  EXPECT_EQ(remove_stale_temporary_files("c:\\pk", 3600), 0);
  ASSERT_EQ(write(swept[1], "s", 1), 1);
  EXPECT_TRUE(stations_ended_well({teacher}));
  EXPECT_EQ(bytes_of("/pk/name.txt"), "10101=sakura\r\n");
  EXPECT_EQ(names_in_folder(root_ + "/pk"), std::vector<std::string>{"name.txt"});
}

// What the sweep removes: this computer's temporary files whose process has ended, and, an hour
// old by the share's clock, other computers' temporary files, an earlier version's (no computer in
// the name) and the lock files a release or a take-over set aside. Running processes' files and
// younger ones stay, and the sweep leaves nothing of its own.
TEST_F(FileFaults, TheSweepRemovesOnlyWhatThisComputersEndedProgramsLeft) {
  set_host_name_for_tests("pc-07");
  const std::string label = computer_label();
  ASSERT_EQ(label.substr(0, 6), "pc-07-");
  const std::string ended = std::to_string(ended_process());
  const std::string running = std::to_string(getpid());
  struct Case {
    std::string name;
    bool old;   // last changed two hours ago
    bool goes;  // the sweep removes it
  };
  const std::vector<Case> cases = {
      {".menu.ini." + label + "-" + ended + "-1.pk-tmp", false, true},
      {".KA11.RF." + label + "-" + ended + "-12.pk-tmp", true, true},
      {".menu.ini." + label + "-" + running + "-2.pk-tmp", true, false},
      {".menu.ini.pc-08-1a2b3c4d-" + ended + "-1.pk-tmp", true, true},
      {".menu.ini.pc-08-1a2b3c4d-" + ended + "-2.pk-tmp", false, false},
      {".menu.ini.pc-07-" + ended + "-1.pk-tmp", false, false},
      {".menu.ini." + label.substr(0, label.size() - 1) + "-" + ended + "-1.pk-tmp", false, false},
      {".KA11.RF.77.3.pk-tmp", true, true},
      {".KA11.RF.77.4.pk-tmp", false, false},
      {".12.77.3.pk-tmp", true, true},
      {".KA11.RF.pc-07-x-1.pk-tmp", true, false},
      {".KA11.RF.-" + ended + "-1.pk-tmp", true, false},
      {"KA11.RF.pk-lock.0123456789abcdef.gone", true, true},
      {"KA11.RF.pk-lock.0123456789abcdef.stale", false, false},
      {"KA11.RF.pk-lock.0123456789abcdef.stale.x", true, false},
      {"KA11.RF.pk-lock", true, false},
      {"KA11.RF", true, false},
  };
  const time_t two_hours_ago = time(nullptr) - 7200;
  const utimbuf earlier{two_hours_ago, two_hours_ago};
  std::vector<std::string> staying;
  for (const Case& c : cases) {
    put("/pk/" + c.name, "x");
    if (c.old) utime((root_ + "/pk/" + c.name).c_str(), &earlier);
    if (!c.goes) staying.push_back(c.name);
  }
  std::sort(staying.begin(), staying.end());
  EXPECT_EQ(remove_stale_temporary_files("c:\\pk", kLeftoverAgeSeconds), 6);
  EXPECT_EQ(names_in_folder(root_ + "/pk"), staying);
}

// Two computers cloned from one image share their host name, not the id each keeps on its drive C:
// one's start leaves the other's temporary file on the share alone (a rewrite under way there,
// whose process this computer cannot see) until it is an hour old by the share's clock, and a
// lock file names the computer that made it.
TEST_F(FileFaults, TwoComputersOfOneNameKeepEachOthersTemporaryFiles) {
  mkdir((root_ + "/share").c_str(), 0777);
  mkdir((root_ + "/share/pk").c_str(), 0777);
  for (const char* computer : {"/one", "/two"}) mkdir((root_ + computer).c_str(), 0777);
  set_host_name_for_tests("clone");
  set_drive('d', root_ + "/share");
  const pid_t two = start_station([&] {
    set_drive('c', root_ + "/two");
    open_file("d:\\pk\\name.txt", kModeWrite, 1);
    print_to_file(1, std::string("10101=sakura"));
    std::fflush(nullptr);
    _exit(0);  // the rewrite's temporary file stays, as while it is under way
    return true;
  });
  ASSERT_TRUE(stations_ended_well({two}));
  set_drive('c', root_ + "/one");
  std::vector<std::string> left = names_in_folder(root_ + "/share/pk");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(left[0].find(".clone-"), std::string::npos) << left[0];
  EXPECT_EQ(left[0].find(computer_label()), std::string::npos) << left[0];
  EXPECT_EQ(remove_stale_temporary_files("d:\\pk", kLeftoverAgeSeconds), 0);
  EXPECT_EQ(names_in_folder(root_ + "/share/pk"), left);
  const time_t two_hours_ago = time(nullptr) - 7200;
  const utimbuf earlier{two_hours_ago, two_hours_ago};
  utime((root_ + "/share/pk/" + left[0]).c_str(), &earlier);
  EXPECT_EQ(remove_stale_temporary_files("d:\\pk", kLeftoverAgeSeconds), 1);
  // Each computer keeps its id: the same one at every start.
  const std::string one_id = bytes_of("/one/pk-computer-id");
  const std::string two_id = bytes_of("/two/pk-computer-id");
  EXPECT_EQ(one_id.size(), 9u);
  EXPECT_NE(one_id, two_id);
  EXPECT_EQ(computer_label(), "clone-" + one_id.substr(0, 8));
}

// A rewrite whose temporary file went before its close (removed by hand, or by an older version's
// sweep) fails naming that temporary file: the file it was to replace is there as it was.
TEST_F(FileFaults, AFailedRewriteNamesItsTemporaryFile) {
  put("/pk/name.txt", "old\r\n");
  open_file("c:\\pk\\name.txt", kModeWrite, 1);
  print_to_file(1, std::string("new"));
  std::string temp;
  for (const std::string& name : names_in_folder(root_ + "/pk"))
    if (name != "name.txt") temp = name;
  ASSERT_FALSE(temp.empty());
  ASSERT_EQ(unlink((root_ + "/pk/" + temp).c_str()), 0);
  try {
    close_file(1);
    ADD_FAILURE() << "the rewrite ended well";
  } catch (const PkError& e) {
    EXPECT_EQ(e.number(), kErrPathNotFound);
    EXPECT_NE(e.detail().find(temp), std::string::npos) << e.detail();
    ASSERT_FALSE(e.advice().empty());
    EXPECT_EQ(e.advice()[0], "一時ファイル " + temp);
  }
  EXPECT_EQ(bytes_of("/pk/name.txt"), "old\r\n");
}

}  // namespace
}  // namespace pk
