#include "platform/help.h"

#include "platform/backend.h"

namespace pk {

void show_help(const std::string& file, int command, const std::string& keyword) {
  backend().show_help(file, command, keyword);
}

}  // namespace pk
