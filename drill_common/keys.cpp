#include "drill_common/keys.h"

#include "platform/events.h"

namespace pk {

int key_code(const std::string& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

int next_key_code() { return key_code(wait_key()); }

}  // namespace pk
