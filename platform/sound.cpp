#include "platform/sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/text.h"

namespace pk {

namespace {

std::vector<std::string>& log_lines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A whole number of milliseconds, digits only.
bool parse_ms(const std::string& s, int64_t& out) {
  if (s.empty() || s.size() > 12) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The three sounds are short; a bigger file is no sound of the program's, and it is not read at
// every buzz.
constexpr off_t kMostWaveBytes = 8 << 20;

// A wave file's bytes: 0, kMciFileNotFound for what is no regular file (a FIFO, a device: the
// open never waits for a writer), kMciInvalidFile for one over the size cap.
int read_wave_file(const std::string& path, std::vector<uint8_t>& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kMciFileNotFound;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kMciFileNotFound;
  if (st.st_size > kMostWaveBytes) return kMciInvalidFile;
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kMciFileNotFound;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return 0;
}

int open_alias(SoundDevice& d, const std::string& rest) {
  // The path may hold blanks, so the alias is what follows the last " alias ".
  const std::string lower = lower_ascii(rest);
  const size_t at = lower.rfind(" alias ");
  if (at == std::string::npos) return kMciMissingParameter;
  std::string path = rest.substr(0, at);
  const std::vector<std::string> tail = words(rest.substr(at + 7));
  if (tail.size() != 1) return kMciMissingParameter;
  const std::string alias = lower_ascii(tail[0]);
  while (!path.empty() && path.front() == ' ') path.erase(path.begin());
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  if (path.empty()) return kMciMissingParameter;
  if (d.aliases.count(alias)) return kMciDuplicateAlias;
  HostPath host;
  try {
    host = resolve_dos_path(path);
  } catch (const PkError&) {
  }
  // A drill folder without its own sounds (another account's, a share's) plays the installed ones.
  if (!host.found) host.path = installed_copy(path);
  if (host.path.empty()) return kMciFileNotFound;
  std::vector<uint8_t> bytes;
  if (const int error = read_wave_file(host.path, bytes)) return error;
  SoundDevice::Open open{path, {}};
  if (!parse_wave(bytes, open.wave)) return kMciInvalidFile;
  d.aliases.emplace(alias, std::move(open));
  return 0;
}

int play_alias(SoundDevice& d, const std::vector<std::string>& w) {
  if (w.size() < 2) return kMciMissingParameter;
  auto it = d.aliases.find(lower_ascii(w[1]));
  if (it == d.aliases.end()) return kMciUnknownAlias;
  const WaveData& wave = it->second.wave;
  const int64_t length = wave.duration_ms();
  int64_t from = 0, to = length;
  for (size_t i = 2; i < w.size(); ++i) {
    const std::string k = lower_ascii(w[i]);
    if (k == "from" || k == "to") {
      if (i + 1 >= w.size()) return kMciMissingParameter;
      int64_t v = 0;
      if (!parse_ms(w[i + 1], v)) return kMciBadNumber;
      (k == "from" ? from : to) = v;
      ++i;
    } else if (k != "notify" && k != "wait") {
      return kMciUnknownCommand;
    }
  }
  if (from > to || to > length) return kMciOutOfRange;
  // What was drawn before a sound is on the screen while it sounds: the start's line of the sound
  // check, each step of an animation its clicks keep in time. So the start's first frame also
  // comes before the audio is started for its test sound.
  present_frame();
  backend().play_wave(wave, from, to);
  return 0;
}

int run_command(SoundDevice& d, const std::string& command) {
  const std::vector<std::string> w = words(command);
  if (w.empty()) return kMciUnknownCommand;
  const std::string verb = lower_ascii(w[0]);
  if (verb == "open") {
    const size_t start = command.find_first_not_of(' ');
    return open_alias(d, command.substr(start + 4));
  }
  if (verb == "play") return play_alias(d, w);
  if (verb == "close") {
    if (w.size() != 2) return kMciMissingParameter;
    return d.aliases.erase(lower_ascii(w[1])) ? 0 : kMciUnknownAlias;
  }
  return kMciUnknownCommand;
}

}  // namespace

void new_sound_device(SoundDevice& device) { device = SoundDevice{}; }

void mci_command(SoundDevice& device, const std::string& command) {
  log_lines().push_back(cp932_to_utf8(command));
  device.last_error = run_command(device, command);
}

int mci_error(const SoundDevice& device) { return device.last_error; }

void beep() {
  log_lines().push_back("beep");
  backend().beep();
}

bool parse_wave(const std::vector<uint8_t>& bytes, WaveData& out) {
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  bool have_format = false;
  WaveData w;
  for (size_t pos = 12; pos + 8 <= n;) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t size = le32(chunk + 4);
    const size_t body = pos + 8;
    const size_t avail = std::min(size, n - body);  // a truncated last chunk keeps what is there
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (avail < 16) return false;
      const uint8_t* f = bytes.data() + body;
      if (le16(f) != 1) return false;  // PCM only
      w.channels = le16(f + 2);
      w.sample_rate = static_cast<int>(le32(f + 4));
      w.bits = le16(f + 14);
      if (w.channels < 1 || w.channels > 8 || w.sample_rate <= 0 || w.sample_rate > 384000 ||
          (w.bits != 8 && w.bits != 16))
        return false;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return false;
      const size_t whole = avail - avail % static_cast<size_t>(w.frame_bytes());
      w.samples.assign(bytes.begin() + static_cast<long>(body),
                       bytes.begin() + static_cast<long>(body + whole));
      out = std::move(w);
      return true;
    }
    if (size > n - body) break;
    pos = body + size + (size & 1);
  }
  return false;
}

const std::vector<std::string>& sound_log() { return log_lines(); }
void reset_sound_log() { log_lines().clear(); }

}  // namespace pk
