#include "drill_common/step_fields.h"

#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"

namespace pk {

void open_answer_field(const AnswerField& f) {
  switch (f.entry) {
    case Entry::Number:
      IN0(f.column, f.row, f.length, "");
      return;
    case Entry::PushedDigits:
      IN0G(f.column, f.row, f.length, "", "押上");
      return;
    case Entry::OnesFirstDigits:
      IN0G(f.column, f.row, f.length, "", "下位");
      return;
    case Entry::Key:
      IN0S(f.column, f.row, "");
      return;
    case Entry::FullWidthKey:
      IN0SZ(f.column, f.row, "");
      return;
    case Entry::FullWidthKeyAfterPoint:
      pkw_detail::IN0SZ_after_point(f.column, f.row);
      return;
    case Entry::FullWidthOnesFirst:
      IN0GZ(f.column, f.row, f.length, "", "下位");
      return;
  }
}

}  // namespace pk
