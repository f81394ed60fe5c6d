// Every unit of PK_UNITS that draws its questions mixes the clock into the generator when its run
// starts, so that two program starts at different times ask different first questions. A unit
// draws where the screen at set 1's first wait for a key (the one Esc ends it at) changes with
// the generator's state before the run; from the state a program start leaves, that screen then
// changes with the time the run starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/units/unit_test.h"
#include "units/units.h"

namespace pk {
namespace {

#define PK_UNIT_CODE(code) #code,
constexpr const char* kCodes[] = {PK_UNITS(PK_UNIT_CODE)};
#undef PK_UNIT_CODE

// The times of day the program was started at.
struct Start {
  int hours, minutes, seconds;
};
constexpr Start kStarts[] = {{10, 0, 0}, {13, 17, 42}, {8, 5, 9}};
constexpr uint32_t kProgramStart = 204;  // the generator's state when the program starts

class EveryUnitSeeds : public UnitTest {
 protected:
  // The screen (its text and its pixels below the header) when set 1 of `code`, started at
  // `start` with the generator at `state`, waits for the key that ends it.
  std::string first_screen(const char* code, const Start& start, uint32_t state) {
    prepare(code);
    session.clock.set_local_ms(
        VirtualClock::at_time_of_day(start.hours, start.minutes, start.seconds).local_ms());
    reset_random(state);
    std::string screen;
    run_set(1,
            [&screen](int, int) {
              screen.clear();
              for (int row = 1; row < 15; ++row) screen += window_text_row(row) + "\n";
              uint64_t hash = 1469598103934665603ULL;  // FNV-1a over the pixels
              for (int y = 33; y < 480; ++y) {
                for (int x = 0; x < 640; ++x) {
                  hash ^= static_cast<uint64_t>(pixel(x, y));
                  hash *= 1099511628211ULL;
                }
              }
              screen += std::to_string(hash);
              return std::string("<Esc>");
            },
            {.every_wait = true});
    return screen;
  }
};

TEST_F(EveryUnitSeeds, TwoStartTimesAskDifferentFirstQuestions) {
  int drawing = 0;
  for (const char* code : kCodes) {
    SCOPED_TRACE(code);
    const std::string first = first_screen(code, kStarts[0], kProgramStart);
    if (first_screen(code, kStarts[0], 3141592) == first) continue;  // nothing drawn
    ++drawing;
    // Two later starts: a small pool may give the same first question at one of them.
    const bool changes = first_screen(code, kStarts[1], kProgramStart) != first ||
                         first_screen(code, kStarts[2], kProgramStart) != first;
    EXPECT_TRUE(changes) << "the same first question at every start time";
  }
  EXPECT_GT(drawing, 0);
}

}  // namespace
}  // namespace pk
