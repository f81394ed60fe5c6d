// The time from a right answer's key to the next cell's answer field in the ten grid units: the
// answer judged, the car moved, and the next cell's status line, problem (or chart), work area,
// outline and field drawn, until the field polls for its first key. Each unit runs its forty cells
// five times, answered by a pupil who knows the answers; headless, so the window's present and
// the click's 10 milliseconds (played and waited for on a desktop) are not in the figure. Run by
// hand on an optimised build without the sanitizers; the target is under one 60-Hz frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "state/shared_state.h"
#include "units/addsub/grid/grid_units.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Unit {
  const char* code;
  const pk::addsub::GridUnit* grid;
};

}  // namespace

int main() {
  using namespace pk;
  const Unit units[] = {
      {"M_TOBI2", &addsub::kMTobi2},   {"M_TOBI5", &addsub::kMTobi5}, {"M_NARU5", &addsub::kMNaru5},
      {"M_NARU10", &addsub::kMNaru10}, {"M_KA1", &addsub::kMKa1},     {"M_GEN1", &addsub::kMGen1},
      {"M_KA2", &addsub::kMKa2},       {"M_GEN2", &addsub::kMGen2},   {"M_JYOU1", &addsub::kMJyou1},
      {"M_JYO1", &addsub::kMJyo1},
  };
  constexpr int kRuns = 5;
  double worst = 0;
  std::printf("key to the next cell's field (ms):  mean   max\n");
  for (const Unit& unit : units) {
    HeadlessSession session(9, 0, 0);
    shared.ProgramFolder = "c:\\pk";  // no wave files there: the click is a failed command
    addsub::GridUnit u = *unit.grid;
    addsub::GridCell cell;  // the open cell, as its status left it (lowered row numbers too)
    const auto status = u.status;
    u.status = [&](addsub::GridCell& c) {
      if (status) status(c);
      cell = c;
    };
    std::vector<double> steps;
    double key_at = -1;
    session.backend.on_idle = [&] {
      if (session.backend.has_scripted_input()) return;
      const double at = now_ms();
      if (key_at >= 0) steps.push_back(at - key_at);
      const std::string answer = std::to_string(u.expected(cell));
      for (InputEvent& e : script_keys(u.two_digits ? answer + "<Enter>" : answer))
        session.backend.queue(std::move(e));
      key_at = now_ms();
    };
    for (int run = 0; run < kRuns; ++run) {
      key_at = -1;  // the run's first field follows its frame, not a key
      shared.RunResult = kPassed;
      addsub::grid_run(u);
    }
    double sum = 0, most = 0;
    for (double s : steps) {
      sum += s;
      most = std::max(most, s);
    }
    worst = std::max(worst, most);
    std::printf("  %-8s (%3zu keys)                %5.2f %5.2f\n", unit.code, steps.size(),
                sum / static_cast<double>(steps.size()), most);
  }
  std::printf("worst %.2f ms (target < 16.7 ms, one 60-Hz frame)\n", worst);
  return worst < 16.7 ? 0 : 1;
}
