#include "platform/help_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/text.h"

extern char** environ;

namespace pk {

namespace {

constexpr int kPrintTimeoutMs = 30000;

std::set<pid_t>& detached() {
  static std::set<pid_t> pids;
  return pids;
}

bool is_file(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool has_drive(const std::string& name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

std::string lower_ascii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name with its extension (after the last '.' of the last name) replaced.
std::string with_extension(const std::string& name, const std::string& ext) {
  const size_t sep = name.find_last_of("\\/");
  const size_t dot = name.rfind('.');
  const size_t stem =
      dot != std::string::npos && (sep == std::string::npos || dot > sep) ? dot : name.size();
  return name.substr(0, stem) + ext;
}

std::string extension(const std::string& name) {
  const size_t sep = name.find_last_of("\\/");
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return "";
  return lower_ascii(name.substr(dot));
}

std::string absolute_path(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// The absolute host path of a file, "" when it does not exist.
std::string existing_host_file(const std::string& name) {
  std::string host = name;
  if (has_drive(name)) {
    try {
      const HostPath hp = resolve_dos_path(name);
      host = hp.found ? hp.path : "";
    } catch (const PkError&) {
      return "";
    }
  }
  return is_file(host) ? absolute_path(host) : "";
}

std::string percent_encode(const std::string& s, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || std::strchr("-._~", c) || (c && std::strchr(keep, c))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

pid_t spawn_program(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with default signal handling, whatever the program has set.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int wait_program(pid_t pid, int timeout_ms) {
  if (pid <= 0) return -1;
  for (int waited = 0;; waited += 10) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (waited >= timeout_ms) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    const timespec ts{0, 10 * 1000 * 1000};
    ::nanosleep(&ts, nullptr);
  }
}

void reap_children() {
  std::set<pid_t>& pids = detached();
  for (auto it = pids.begin(); it != pids.end();) {
    int status = 0;
    const pid_t r = ::waitpid(*it, &status, WNOHANG);
    it = r == 0 ? std::next(it) : pids.erase(it);
  }
}

std::string help_page_for(const std::string& file) {
  const std::string ext = extension(file);
  if (ext == ".html" || ext == ".htm") return existing_host_file(file);
  for (const char* e : {".html", ".htm"}) {
    const std::string page = existing_host_file(with_extension(file, e));
    if (!page.empty()) return page;
  }
  // A drill folder without its own help pages (another account's, a share's) shows the installed
  // ones.
  const std::string installed = installed_copy(with_extension(file, ".html"));
  return installed.empty() ? "" : absolute_path(installed);
}

std::string help_url(const std::string& page, int command, const std::string& keyword) {
  std::string url = "file://" + percent_encode(page, "/");
  if (command == 2 && !keyword.empty()) url += "#" + percent_encode(cp932_to_utf8(keyword), "");
  return url;
}

HelpOpening open_help(const std::string& file, int command, const std::string& keyword) {
  reap_children();
  const std::string page = help_page_for(file);
  if (page.empty()) return HelpOpening::kNoPage;
  const pid_t pid = spawn_program({"xdg-open", help_url(page, command, keyword)});
  if (pid < 0) return HelpOpening::kNoOpener;
  detached().insert(pid);
  return HelpOpening::kOpened;
}

std::string help_not_opened_note(HelpOpening result, const std::string& file) {
  if (result == HelpOpening::kNoOpener)
    return "ヘルプを開けません: xdg-open を起動できません (PATH にありません。Debian では "
           "xdg-utils) ページ: " +
           utf8_to_cp932(help_page_for(file));
  return "ヘルプを開けません: ヘルプのページがありません: " + file;
}

bool submit_to_print_queue(const std::string& pdf_path, const std::string& title) {
  if (!is_file(pdf_path) || pdf_path[0] != '/') return false;
  std::string t = cp932_to_utf8(title);
  if (t.empty()) t = "pomorika";
  return wait_program(spawn_program({"lp", "-s", "-t", t, pdf_path}), kPrintTimeoutMs) == 0;
}

}  // namespace pk
