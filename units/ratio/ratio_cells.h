// Printing several values through one print_using template at a cell, which the ratio units'
// sentences and table lines do ("## :## と等しい比は", "(#)  =## x "); drill_common's
// print_using_at takes one.
#pragma once
#include <string>

#include "platform/screen.h"

namespace pk::ratio {

// The values through the template from (column, row); the cursor stays after them.
template <class... A>
void print_values_at(double column, double row, const std::string& tmpl, const A&... values) {
  locate_cursor(column, row);
  print_using(tmpl, values..., kSemi);
}

}  // namespace pk::ratio
