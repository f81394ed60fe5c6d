#include <cerrno>
#include <cstdlib>

#include "platform/dos_path.h"
#include "tests/platform/temp_drive.h"

namespace pk {
namespace {

std::string host(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

// The drive also holds a few names in mixed case.
class DosPath : public TempDriveTest {
 protected:
  void SetUp() override {
    TempDriveTest::SetUp();
    mkdir((root_ + "/pk/box").c_str(), 0777);
    put("/pk/box/pi.wav", "");
    put("/pk/menu.ini", "");
  }
  int error_of(const std::string& dos) {
    return TempDriveTest::error_of([&] { resolve_dos_path(dos); });
  }
};

TEST_F(DosPath, FindsNamesWithoutRegardToCaseAndKeepsNewNamesAsSpelled) {
  struct Case {
    std::string dos, path;
    bool found;
  } cases[] = {
      {"c:\\pk\\menu.ini", "/pk/menu.ini", true},
      {"\\BOX\\..\\PK\\BOX\\PINPON.WAV", "/pk/box/PINPON.WAV", false},  // no drive: drive c
      {"C:\\Pk\\BOX\\pi.WAV", "/pk/box/pi.wav", true},
      {"c:/pk/./box//pi.wav", "/pk/box/pi.wav", true},
      {"c:\\PK\\Rfn", "/pk/Rfn", false},
      {"c:pk\\menu.ini", "/pk/menu.ini", true},  // no folder of the drive is current: its root
      {"c:\\", "", true},
  };
  for (const Case& c : cases) {
    const HostPath p = resolve_dos_path(c.dos);
    EXPECT_EQ(p.path, root_ + c.path) << c.dos;
    EXPECT_EQ(p.found, c.found) << c.dos;
  }
  const HostPath leaf = resolve_dos_path("c:\\PK\\New.TXT");
  EXPECT_EQ(leaf.folder, root_ + "/pk");
  EXPECT_EQ(leaf.leaf, "New.TXT");
}

TEST_F(DosPath, PrefersTheExactNameAndElseTheFirstInByteOrder) {
  mkdir((root_ + "/pk/RF1").c_str(), 0777);
  mkdir((root_ + "/pk/rf1").c_str(), 0777);
  EXPECT_EQ(resolve_dos_path("c:\\pk\\rf1").path, root_ + "/pk/rf1");
  EXPECT_EQ(resolve_dos_path("c:\\pk\\Rf1").path, root_ + "/pk/RF1");
}

TEST_F(DosPath, StoresCp932NamesAsUtf8AndSplitsNoDoubleByteCharacter) {
  // "ソ" and "表" end in the byte 0x5C, the code of the separator.
  mkdir((root_ + host(u8"/pk/ソフト")).c_str(), 0777);
  const HostPath p = resolve_dos_path("c:\\pk\\ソフト\\表.txt");
  EXPECT_EQ(p.path, root_ + host(u8"/pk/ソフト/表.txt"));
  EXPECT_FALSE(p.found);
}

TEST_F(DosPath, RaisesTheSystemsNumbers) {
  put("/pk/file", "");
  set_drive('e', root_ + "/no-such-mount");
  struct Case {
    std::string dos;
    int number;
  } cases[] = {
      {"d:\\pk\\menu.ini", kErrDriveNotReady},  // not mapped
      {"e:\\pk\\menu.ini", kErrDriveNotReady},  // mapped to a folder that is not there
      {"c:\\wex\\pk\\menu.ini", kErrPathNotFound},
      {"c:\\pk\\file\\x", kErrPathNotFound},  // a file where a folder should be
      {"c:\\..\\etc\\passwd", kErrBadFileNumber},
      {"c:\\pk\\..\\..\\x", kErrBadFileNumber},
      {"c:\\pk\\a\nb", kErrBadFileNumber},
      {"1:\\pk", kErrBadFileNumber},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.dos), c.number) << c.dos;
  set_drive('c', "");
  EXPECT_EQ(error_of("\\pk"), kErrDriveNotReady);
}

TEST_F(DosPath, MapsOperatingSystemFailuresToTheSystemsNumbers) {
  // Write protection cannot be made for a test run as root: the mapping is checked instead.
  struct Case {
    int err, number;
  } cases[] = {{EROFS, kErrWriteProtected},   {EACCES, kErrPermission},    {EPERM, kErrPermission},
               {ENOENT, kErrPathNotFound},    {ENOTDIR, kErrPathNotFound}, {EEXIST, kErrFileExists},
               {ENOTCONN, kErrDriveNotReady}, {ESTALE, kErrDriveNotReady}, {EIO, kErrDeviceIO},
               {ENOSPC, kErrDiskFull},        {EDQUOT, kErrDiskFull}};
  for (const Case& c : cases) EXPECT_EQ(error_number_for_errno(c.err), c.number) << c.err;
}

TEST_F(DosPath, DriveMapComesFromXdgDataHomeAndTheEnvironment) {
  const char* home = getenv("HOME");
  const std::string saved_home = home ? home : "";
  setenv("XDG_DATA_HOME", root_.c_str(), 1);
  setenv("PK_DRIVE_D", "/mnt/school/pk-share", 1);
  reset_drive_map();
  EXPECT_EQ(drive_folder('c'), root_ + "/pomorika/c");
  EXPECT_EQ(drive_folder('D'), "/mnt/school/pk-share");
  EXPECT_EQ(drive_folder('e'), "");
  // The default drive C is made on first use, so that a first start can make c:\pk.
  EXPECT_EQ(resolve_dos_path("c:\\pk").path, root_ + "/pomorika/c/pk");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", root_.c_str(), 1);
  reset_drive_map();
  EXPECT_EQ(drive_folder('c'), root_ + "/.local/share/pomorika/c");
  unsetenv("XDG_DATA_HOME");
  unsetenv("PK_DRIVE_D");
  setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace pk
