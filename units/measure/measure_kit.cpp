#include "units/measure/measure_kit.h"

#include "drill_common/pkw.h"

namespace pk::measure {

Try judged(double typed, double right) {
  if (typed == right) {
    OK0();
    return Try::Right;
  }
  NG0(typed, right);
  return Try::Wrong;
}

}  // namespace pk::measure
