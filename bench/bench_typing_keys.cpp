// Cost of one key step of the typing units: the keyboard picture shown (the window cleared below
// it and the picture copied), the hint line, both hands and the key marked on its cap. Run by hand
// on an optimised build without the sanitizers; the target is under 2 ms a key.
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/screen.h"
#include "state/shared_state.h"
#include "units/typing/keyboard_picture.h"

namespace {
double now_ms() { return static_cast<double>(pk::RealClock().local_ms()); }
}  // namespace

int main() {
  pk::shared.ProgramFolder = "c:\\pk";  // the click is opened but never played here
  pk::typing::RunHolder run;
  pk::typing::KeyboardPicture kb(run);
  kb.build(pk::typing::all_letter_labels());
  const std::string keys = "FJDKSLA;GHRUTYEIWOQPVMBNC,X.Z/";
  auto key_step = [&](int i) {
    const std::string key = keys.substr(i % keys.size(), 1);
    kb.show();
    kb.find_key(key);
    kb.show_key_hint(4 + 2 * (i % 16));
    kb.draw_guide_hands();
    kb.mark_key_to_press(key);
  };
  key_step(0);  // glyphs are rendered and cached on the first pass
  const int n = 1000;
  const double t0 = now_ms();
  for (int i = 0; i < n; ++i) key_step(i);
  const double per = (now_ms() - t0) / n;
  std::printf("typing key step (show, hint, hands, key mark): %.3f ms (target < 2 ms)\n", per);
  return per < 2.0 ? 0 : 1;
}
