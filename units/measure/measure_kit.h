// What the measurement units' kits share: the outcome of one try at an answer field.
#pragma once

namespace pk::measure {

enum class Try { Right, Wrong, Escaped };
// The judgement of a typed value: OK0 when it is the right one, else NG0 with its hint.
Try judged(double typed, double right);

}  // namespace pk::measure
