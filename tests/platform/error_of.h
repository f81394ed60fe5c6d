// Tests: the error number a call raises, 0 when it raises none.
#pragma once
#include <functional>

#include "platform/errors.h"

namespace pk {

inline int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const PkError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace pk
