// pk-replay: runs the program headless against a script of keys, input-method text and mouse
// events, and writes what the window showed.
//
//   pk-replay --drive c=DIR [--drive d=DIR ...] --script FILE --out DIR [--clock HH:MM:SS] [--seed
//   N]
//
// Script lines (blank lines and lines starting with # are skipped):
//   type TEXT      keys one by one (UTF-8; <Enter> <Esc> <BS> <Left> <Right> <Up> <Down> <F1>)
//   ime TEXT       text committed by the input method
//   move X Y       pointer move, window pixels
//   click X Y      left button down
//   dblclick X Y   left button down, then the double click
//   wait SECONDS   virtual time passes with no input
//   shot NAME      NAME.png and NAME.txt (the text grid: the printed text no filled figure has
//                  covered since, one UTF-8 line per row)
//   close          the window's close box
// After type and ime the text is taken as it stands; after the other commands " # ..." is a
// comment. Each line is fed when the program next waits for a key with none left: its keys or
// events are queued and the program runs on until it waits again; shot captures at that moment
// and goes straight on to the next line. After the last line the program runs until it waits
// once more; then final.png and final.txt are written. sounds.txt lists the media commands
// sent, events.txt the help and print requests.
//
// The program runs as the desktop runs it: an error that ends it shows its message (in final.png
// when the script runs out there).
//
// Exit status: 0 when the script has run out or the program has ended by itself; 1 for a wrong
// command line or script; 2 when the program failed (an error ended it).

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/program.h"
#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/headless.h"
#include "platform/help.h"
#include "platform/input_box.h"
#include "platform/painter.h"
#include "platform/program_end.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace pk {

namespace {

#ifdef PK_REPLAY_DEMO
// pk-replay-demo's program, for the replay tool's own tests: figures and text in both font
// sizes, then a question through the input box, whose answer it prints, until Cancel.
int demo_entry() {
  on_key_trap(1, [] { show_help("\\help\\pk.hlp", 2, "DEMO"); });
  key_trap_switch(1, 1);
  set_window_size(639, 479);
  set_font_size(16);
  set_colour(7, 2);
  clear_screen();
  locate_cursor(2, 1);
  print_text("ポモリカ  がめんの  ためし  (16)");
  locate_cursor(2, 3);
  print_text("ABCDEFG abcdefg 0123456789 ｱｲｳｴｵ");
  fill_box(at(40, 90), step(120, 60), 15, 13);
  draw_box(at(200, 90), step(120, 60), 11);
  draw_circle(at(420, 120), 30, 9);
  draw_line(at(500, 90), at(600, 150), 5);
  locate_cursor(2, 11);
  print_text("なにか キーを おしてください");
  wait_key();
  SoundDevice sound;
  new_sound_device(sound);
  mci_command(sound, "open c:\\pk\\box\\pi.wav alias wave0");
  mci_command(sound, "play wave0 from 0 to 10 notify wait");
  mci_command(sound, "close wave0");

  set_font_size(32);
  set_colour(7, 2);
  clear_screen();
  locate_cursor(1, 0);
  print_text("たしざん(1) 3+4=?");
  fill_box(at(16, 60), step(200, 100), 0, 12);
  draw_circle(at(400, 110), 50, 13, 1, 0, 0, true, 5);
  draw_polygon(at(480, 60), {step(100, 0), step(-50, 90)}, 15, true, 11);
  draw_text("合", 560, 300, 2, 2, 13);
  for (;;) {
    const std::string answer = input_box("なまえ", "なまえを いれてください", "たろう");
    if (answer == "\x1b") end_program();
    fill_box(at(0, 198), step(639, 65), 2);  // the last answer away (this moves the cursor too)
    locate_cursor(1, 6);
    print_text("こたえ：", answer);
    locate_cursor(1, 7);
    print_text("もういちど？ (Esc でおわり)");
    if (wait_key() == "\x1b") end_program();
  }
}
#endif

// The program pk-replay runs: the real one, or (pk-replay-demo, for the replay tool's own tests)
// the demo above.
#ifdef PK_REPLAY_DEMO
constexpr ProgramEntry kProgramEntry = &demo_entry;
#else
constexpr ProgramEntry kProgramEntry = &program_main;
#endif

// The error that ended the program, "" when none: run_program shows it and goes on.
std::string& ending_error() {
  static std::string what;
  return what;
}

int entry_noting_its_error() {
  try {
    return kProgramEntry();
  } catch (const PkError& e) {
    ending_error() = e.what();
    throw;
  }
}

// Thrown out of the program when the script has run out; not a std::exception, so nothing in
// the program takes it for an error of its own.
struct ReplayDone {};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Step {
  enum Kind { Type, Ime, Move, Click, DoubleClick, Wait, Shot, Close } kind;
  int line = 0;
  std::string text;  // type, ime: UTF-8; shot: the name
  int x = 0, y = 0;
  int64_t wait_ms = 0;
};

bool whole_number(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && out >= -100000 && out <= 100000;
}

bool safe_name(const std::string& s) {
  if (s.empty() || s[0] == '.' || s.size() > 100) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
      return false;
  return true;
}

std::vector<Step> parse_script(std::istream& in) {
  std::vector<Step> steps;
  std::string raw;
  for (int line_no = 1; std::getline(in, raw); ++line_no) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    const std::string line = raw.substr(first);
    const size_t sp = line.find(' ');
    const std::string cmd = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    auto fail = [&](const std::string& why) {
      return ScriptError("line " + std::to_string(line_no) + ": " + why + ": " + raw);
    };
    Step s{Step::Type, line_no, "", 0, 0, 0};
    if (cmd == "type" || cmd == "ime") {
      s.kind = cmd == "type" ? Step::Type : Step::Ime;
      s.text = rest;
      try {
        if (s.kind == Step::Type)
          script_keys(rest);
        else if (!rest.empty() && utf8_to_cp932(rest).empty())
          throw std::invalid_argument("text cp932 cannot hold");
      } catch (const std::invalid_argument& e) {
        throw fail(e.what());
      }
      steps.push_back(s);
      continue;
    }
    // Other commands: words, then an optional comment.
    std::vector<std::string> args;
    std::istringstream words(rest);
    for (std::string w; words >> w;) {
      if (w[0] == '#') break;
      args.push_back(w);
    }
    if (cmd == "move" || cmd == "click" || cmd == "dblclick") {
      s.kind = cmd == "move" ? Step::Move : cmd == "click" ? Step::Click : Step::DoubleClick;
      long x = 0, y = 0;
      if (args.size() != 2 || !whole_number(args[0], x) || !whole_number(args[1], y))
        throw fail("expected two whole numbers X Y");
      s.x = static_cast<int>(x);
      s.y = static_cast<int>(y);
    } else if (cmd == "wait") {
      s.kind = Step::Wait;
      char* end = nullptr;
      const double secs = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
      if (args.size() != 1 || *end != '\0' || !(secs >= 0) || secs > 86400)
        throw fail("expected seconds");
      s.wait_ms = std::llround(secs * 1000);
    } else if (cmd == "shot") {
      s.kind = Step::Shot;
      if (args.size() != 1 || !safe_name(args[0]))
        throw fail("expected a name of letters, digits, _ - .");
      s.text = args[0];
    } else if (cmd == "close") {
      s.kind = Step::Close;
      if (!args.empty()) throw fail("close takes nothing");
    } else {
      throw fail("unknown command");
    }
    steps.push_back(s);
  }
  return steps;
}

bool make_folders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
  if (!out) throw std::runtime_error("cannot write " + path);
}

void write_shot(const std::string& out_dir, const std::string& name) {
  if (!write_window_png(out_dir + "/" + name + ".png"))
    throw std::runtime_error("cannot write " + name + ".png");
  write_lines(out_dir + "/" + name + ".txt", window_text_lines());
}

class Runner {
 public:
  Runner(std::vector<Step> steps, std::string out_dir, HeadlessBackend& b)
      : steps_(std::move(steps)), out_(std::move(out_dir)), b_(b) {}

  // The program waits for input with nothing left queued: feed the next line.
  void idle() {
    if (clock().local_ms() < wait_until_) return;
    while (next_ < steps_.size()) {
      const Step& s = steps_[next_++];
      switch (s.kind) {
        case Step::Type:
          for (InputEvent& e : script_keys(s.text)) b_.queue(std::move(e));
          return;
        case Step::Ime:
          b_.queue(text_event(s.text));
          return;
        case Step::Move:
          b_.queue(mouse_event(EventKind::MouseMove, s.x, s.y));
          return;
        case Step::Click:
          b_.queue(mouse_event(EventKind::MouseDown, s.x, s.y));
          return;
        case Step::DoubleClick:
          b_.queue(mouse_event(EventKind::MouseDown, s.x, s.y));
          b_.queue(mouse_event(EventKind::MouseDoubleClick, s.x, s.y));
          return;
        case Step::Wait:
          wait_until_ = clock().local_ms() + s.wait_ms;
          return;
        case Step::Close:
          b_.queue(InputEvent{EventKind::Close, "", 0, 0});
          return;
        case Step::Shot:
          write_shot(out_, s.text);
          break;
      }
    }
    write_shot(out_, "final");
    throw ReplayDone{};
  }

  size_t lines_left() const { return steps_.size() - next_; }

 private:
  std::vector<Step> steps_;
  std::string out_;
  HeadlessBackend& b_;
  size_t next_ = 0;
  int64_t wait_until_ = 0;
};

int usage(const std::string& why) {
  std::cerr << "pk-replay: " << why << "\n"
            << "usage: pk-replay --drive c=DIR [--drive d=DIR ...] --script FILE --out DIR"
               " [--clock HH:MM:SS] [--seed N]\n";
  return 1;
}

int replay_main(int argc, char** argv) {
  std::vector<std::pair<char, std::string>> drives;
  std::string script_path, out_dir;
  int hh = 9, mm = 0, ss = 0;
  bool seeded = false;
  long seed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage("missing value after " + a);
    const std::string v = argv[++i];
    if (a == "--drive") {
      if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0])))
        return usage("--drive takes LETTER=DIR");
      drives.emplace_back(static_cast<char>(std::tolower(static_cast<unsigned char>(v[0]))),
                          v.substr(2));
    } else if (a == "--script") {
      script_path = v;
    } else if (a == "--out") {
      out_dir = v;
    } else if (a == "--clock") {
      char extra = 0;
      if (std::sscanf(v.c_str(), "%d:%d:%d%c", &hh, &mm, &ss, &extra) != 3 || hh < 0 || hh > 23 ||
          mm < 0 || mm > 59 || ss < 0 || ss > 59)
        return usage("--clock takes HH:MM:SS");
    } else if (a == "--seed") {
      char* end = nullptr;
      seed = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0') return usage("--seed takes a whole number");
      seeded = true;
    } else {
      return usage("unknown option " + a);
    }
  }
  bool have_c = false;
  for (const auto& d : drives) have_c = have_c || d.first == 'c';
  if (!have_c || script_path.empty() || out_dir.empty())
    return usage("--drive c=DIR, --script and --out are needed");

  std::vector<Step> steps;
  {
    std::ifstream in(script_path, std::ios::binary);
    if (!in) return usage("cannot read the script " + script_path);
    try {
      steps = parse_script(in);
    } catch (const ScriptError& e) {
      std::cerr << "pk-replay: " << script_path << ": " << e.what() << "\n";
      return 1;
    }
  }
  if (!make_folders(out_dir)) return usage("cannot make the folder " + out_dir);

  clear_drive_map();
  for (const auto& [letter, folder] : drives) set_drive(letter, folder);
  HeadlessSession session(hh, mm, ss);
  reset_random();
  if (seeded) reset_random(static_cast<uint32_t>(seed));
  Runner runner(std::move(steps), out_dir, session.backend);
  session.backend.on_idle = [&runner] { runner.idle(); };

  // The program runs as on the desktop (run_program): an error that ends it shows the message a
  // pupil would see, which final.png then holds, and is reported here as a failure too.
  int status = 0;
  try {
    const int code = run_program(entry_noting_its_error);
    if (code != 0) std::cerr << "pk-replay: the program ended with code " << code << "\n";
    write_shot(out_dir, "final");
  } catch (const ReplayDone&) {
  } catch (const std::exception& e) {
    std::cerr << "pk-replay: the program failed: " << e.what() << "\n";
    status = 2;
  }
  if (!ending_error().empty()) {
    std::cerr << "pk-replay: the program failed: " << ending_error() << "\n";
    status = 2;
  }
  session.backend.on_idle = nullptr;
  if (status == 0 && runner.lines_left() > 0)
    std::cerr << "pk-replay: the program ended with " << runner.lines_left()
              << " script lines left\n";
  write_lines(out_dir + "/sounds.txt", sound_log());
  write_lines(out_dir + "/events.txt", session.backend.requests);
  return status;
}

}  // namespace

}  // namespace pk

int main(int argc, char** argv) {
  try {
    return pk::replay_main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "pk-replay: " << e.what() << "\n";
    return 2;
  }
}
