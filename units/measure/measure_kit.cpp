#include "units/measure/measure_kit.h"

#include "drill_common/pkw.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace pk::measure {

int rnd(int n) { return static_cast<int>(floor(random_number(1) * n)); }

Try judged(double typed, double right) {
  if (typed == right) {
    OK0();
    return Try::Right;
  }
  NG0(typed, right);
  return Try::Wrong;
}

}  // namespace pk::measure
