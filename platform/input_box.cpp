#include "platform/input_box.h"

#include <algorithm>
#include <optional>

#include "platform/backend.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk {

namespace {

// Colour codes of the dialog's look.
constexpr int kBlack = 0, kGrey = 1, kNavy = 2, kBlue = 3, kSilver = 14, kWhite = 15;
constexpr int kCharW = 8;  // the dialog's text is the 16-pixel font

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where everything stands, relative to the dialog's top-left corner except `frame`.
struct Layout {
  Rect frame;  // on the window
  Rect close_box, field, ok, cancel;
  int message_y = 0;
};

constexpr int kDialogWidth = 560;

Layout layout(size_t message_lines, bool with_field, bool with_cancel) {
  Layout l;
  l.message_y = 34;
  int y = l.message_y + static_cast<int>(message_lines) * 20 + 4;
  if (with_field) {
    l.field = {16, y, kInputBoxLimit * kCharW + 10, 24};
    y += 24 + 14;
  }
  const int mid = kDialogWidth / 2;
  l.ok = with_cancel ? Rect{mid - 96, y, 80, 26} : Rect{mid - 40, y, 80, 26};
  if (with_cancel) l.cancel = {mid + 16, y, 80, 26};
  l.close_box = {kDialogWidth - 22, 6, 16, 14};
  const int h = y + 26 + 14;
  const Window& w = window();
  l.frame = {std::max(0, (w.visible_width - kDialogWidth) / 2),
             std::max(0, (w.visible_height - h) / 2), kDialogWidth, h};
  return l;
}

void box(Bitmap& b, const Rect& r, int fill, int edge) {
  fill_box(b, at(r.x, r.y), at(r.x + r.w - 1, r.y + r.h - 1), edge, fill, kStyleSolid);
}

// A raised (or, for a field, sunken) edge inside r.
void bevel(Bitmap& b, const Rect& r, bool raised) {
  const int light = raised ? kWhite : kGrey, dark = raised ? kGrey : kWhite;
  const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  draw_line(b, at(r.x, r.y), at(x1, r.y), light, kStyleSolid);
  draw_line(b, at(r.x, r.y), at(r.x, y1), light, kStyleSolid);
  draw_line(b, at(r.x, y1), at(x1, y1), dark, kStyleSolid);
  draw_line(b, at(x1, r.y), at(x1, y1), dark, kStyleSolid);
}

void button(Bitmap& b, const Rect& r, const std::string& label, bool is_default) {
  box(b, r, kSilver, kBlack);
  bevel(b, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, true);
  if (is_default) draw_box(b, at(r.x - 1, r.y - 1), at(r.x + r.w, r.y + r.h), kBlack, kStyleSolid);
  const int tw = text_length(label) * kCharW;
  draw_text(b, label, r.x + (r.w - tw) / 2, r.y + (r.h - 16) / 2, 1, 1, kBlack);
}

struct DialogLook {
  std::string caption;
  std::vector<std::string> lines;
  bool with_field = false;
  bool with_cancel = false;
  std::string field;        // cp932
  std::string composition;  // cp932, the input method's text being composed
};

void draw_dialog(Bitmap& b, const Layout& l, const DialogLook& d) {
  const Rect all{0, 0, l.frame.w, l.frame.h};
  box(b, all, kSilver, kBlack);
  bevel(b, Rect{1, 1, all.w - 2, all.h - 2}, true);
  box(b, Rect{3, 3, all.w - 6, 22}, kNavy, kNavy);
  draw_text(b, d.caption, 8, 6, 1, 1, kWhite);
  const Rect& c = l.close_box;
  box(b, c, kSilver, kBlack);
  draw_line(b, at(c.x + 4, c.y + 3), at(c.x + c.w - 5, c.y + c.h - 4), kBlack, kStyleSolid);
  draw_line(b, at(c.x + c.w - 5, c.y + 3), at(c.x + 4, c.y + c.h - 4), kBlack, kStyleSolid);
  for (size_t i = 0; i < d.lines.size(); ++i)
    draw_text(b, d.lines[i], 16, l.message_y + static_cast<int>(i) * 20, 1, 1, kBlack);
  if (d.with_field) {
    const Rect& f = l.field;
    box(b, f, kWhite, kWhite);
    bevel(b, f, false);
    const int tx = f.x + 5, ty = f.y + 4;
    draw_text(b, d.field, tx, ty, 1, 1, kBlack);
    int caret = tx + text_length(d.field) * kCharW;
    if (!d.composition.empty()) {
      draw_text(b, d.composition, caret, ty, 1, 1, kBlue);
      const int cw = text_length(d.composition) * kCharW;
      draw_line(b, at(caret, ty + 17), at(caret + cw - 1, ty + 17), kBlue, kStyleSolid);
      caret += cw;
    }
    caret = std::min(caret, f.x + f.w - 3);
    draw_line(b, at(caret, ty - 1), at(caret, ty + 16), kBlack, kStyleSolid);
  }
  button(b, l.ok, "OK", true);
  if (d.with_cancel) button(b, l.cancel, "ｷｬﾝｾﾙ", false);
}

// Shows the dialog over the window until it is answered; puts the picture back however it ends.
class OpenDialog {
 public:
  explicit OpenDialog(const Layout& l) : l_(l) {
    make_blank_bitmap(saved_, l.frame.w, l.frame.h);
    copy_bitmap_piece(saved_, 0, 0, l.frame.w, l.frame.h, window(), l.frame.x, l.frame.y);
    make_blank_bitmap(face_, l.frame.w, l.frame.h);
    begin_dialog_input();
  }
  ~OpenDialog() {
    end_dialog_input();
    copy_bitmap_piece(window(), l_.frame.x, l_.frame.y, l_.frame.w, l_.frame.h, saved_, 0, 0);
  }
  void show(const DialogLook& d) {
    draw_dialog(face_, l_, d);
    copy_bitmap_piece(window(), l_.frame.x, l_.frame.y, l_.frame.w, l_.frame.h, face_, 0, 0);
  }
  // The next event, waiting for one.
  InputEvent next() {
    InputEvent e;
    while (!take_dialog_event(e)) idle_for_input(kEmptyPollMs);
    return e;
  }
  // Where a click landed, relative to the dialog.
  bool clicked(const InputEvent& e, const Rect& r) const {
    return (e.kind == EventKind::MouseDown || e.kind == EventKind::MouseDoubleClick) &&
           r.contains(e.x - l_.frame.x, e.y - l_.frame.y);
  }

 private:
  Layout l_;
  Bitmap saved_, face_;
};

// Byte length of the last character of cp932 text.
size_t last_char_bytes(const std::string& s) {
  size_t i = 0, last = 0;
  while (i < s.size()) {
    last = is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    i += last;
  }
  return last;
}

// Appends each printable character of cp932 text that still fits `limit` bytes.
void append_fitting(std::string& field, const std::string& text, size_t limit) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const size_t n = is_lead_byte(b) && i + 1 < text.size() ? 2 : 1;
    const bool printable = n == 2 || (b >= 0x20 && b != 0x7F && !is_lead_byte(b));
    if (printable && field.size() + n <= limit) field += text.substr(i, n);
    i += n;
  }
}

const std::string kEscape(1, '\x1b');

// A key in the field: Enter answers with the field, Esc cancels, Backspace takes the last
// character away, any other key is typed. The answer when the key ends the box.
std::optional<std::string> take_key(DialogLook& d, const std::string& key, size_t taken) {
  if (key == "\r") return d.field;
  // An input method that hands on the Esc that ends its composition must not cancel the box.
  if (key == kEscape && !d.composition.empty()) {
    d.composition.clear();
    return std::nullopt;
  }
  if (key == kEscape) return kEscape;
  if (key == "\b") {
    d.field.resize(d.field.size() - last_char_bytes(d.field));
  } else {
    append_fitting(d.field, key, taken);
  }
  return std::nullopt;
}

// While the box stands, an open input method composes into its field; it is open again after.
class FieldTextInput {
 public:
  explicit FieldTextInput(const Layout& l) : open_(ime_mode() == 4) {
    if (open_)
      backend().start_text_input(l.frame.x + l.field.x, l.frame.y + l.field.y, l.field.w,
                                 l.field.h);
  }
  ~FieldTextInput() {
    if (open_) set_ime_mode(4);
  }
  FieldTextInput(const FieldTextInput&) = delete;
  FieldTextInput& operator=(const FieldTextInput&) = delete;

 private:
  bool open_;
};

}  // namespace

std::string input_box(const std::string& caption, const std::string& message,
                      const std::string& default_text, int limit) {
  const size_t taken = static_cast<size_t>(std::clamp(limit, 0, kInputBoxLimit));
  for (const std::string* t : {&caption, &message, &default_text})
    if (t->size() > static_cast<size_t>(kInputBoxLimit))
      raise_error(kErrIllegalCall, "input_box: text over 64 bytes");
  if (window_close_requested()) return kEscape;

  // The field starts with the default's whole characters: a lone lead byte at its end (a name
  // cut by another program) would join the next key typed into one character.
  DialogLook d{caption, {message}, true, true, "", ""};
  append_fitting(d.field, default_text, taken);
  const Layout l = layout(1, true, true);
  const FieldTextInput text_input(l);

  OpenDialog dialog(l);
  dialog.show(d);
  for (;;) {
    const InputEvent e = dialog.next();
    switch (e.kind) {
      case EventKind::Close:
        return kEscape;
      case EventKind::Key:
        if (const std::optional<std::string> answer = take_key(d, e.text, taken)) return *answer;
        break;
      case EventKind::Text:
        append_fitting(d.field, utf8_to_cp932(e.text), taken);
        d.composition.clear();
        break;
      case EventKind::Composition:
        d.composition = utf8_to_cp932(e.text);
        break;
      case EventKind::MouseDown:
      case EventKind::MouseDoubleClick:
        if (dialog.clicked(e, l.ok)) return d.field;
        if (dialog.clicked(e, l.cancel) || dialog.clicked(e, l.close_box)) return kEscape;
        continue;
      default:
        continue;
    }
    dialog.show(d);
  }
}

void message_box(const std::string& caption, const std::vector<std::string>& lines) {
  if (window_close_requested()) return;
  const Layout l = layout(lines.size(), false, false);
  OpenDialog dialog(l);
  dialog.show(DialogLook{caption, lines, false, false, "", ""});
  for (;;) {
    const InputEvent e = dialog.next();
    if (e.kind == EventKind::Close || e.kind == EventKind::Key || e.kind == EventKind::Text) return;
    if (dialog.clicked(e, l.ok) || dialog.clicked(e, l.close_box)) return;
  }
}

}  // namespace pk
