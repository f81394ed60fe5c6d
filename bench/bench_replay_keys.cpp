// Cost of one scripted key through the headless backend: a key read by a polling loop that echoes
// it (as an answer field does), and a key typed into the input dialog (which redraws itself).
// Run by hand.
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless.h"
#include "platform/input_box.h"
#include "platform/screen.h"

namespace {
// Wall time, whatever clock the headless session puts in force.
double now_ms() { return static_cast<double>(pk::RealClock().local_ms()); }
}  // namespace

int main() {
  pk::HeadlessSession session;
  const int keys = 20000;
  for (int i = 0; i < keys; ++i)
    session.backend.queue_on_wait(pk::key_event(std::string(1, '0' + i % 10)));
  double start = now_ms();
  for (int got = 0; got < keys;) {
    const std::string k = pk::read_key();
    if (k.empty()) continue;
    pk::locate_cursor(got % 40, 5);
    pk::print_text(k, pk::kSemi);
    ++got;
  }
  const double polled = (now_ms() - start) / keys;

  const int dialog_keys = 2000;
  for (int i = 0; i < dialog_keys; ++i)
    session.backend.queue_on_wait(pk::key_event(i % 60 == 59 ? "\b" : "a"));
  session.backend.queue_on_wait(pk::key_event("\r"));
  start = now_ms();
  pk::input_box("bench", "keys", "");
  const double dialog = (now_ms() - start) / (dialog_keys + 1);

  std::printf("read_key and echo: %.4f ms a key (%d keys)\n", polled, keys);
  std::printf("input_box:         %.4f ms a key (%d keys)\n", dialog, dialog_keys + 1);
  return 0;
}
