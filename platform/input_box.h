// The modal dialogs the program shows over the window: the input box, and the message box the
// platform itself uses to stop the program.
#pragma once
#include <string>
#include <vector>

namespace pk {

// Caption, message and default text hold at most 64 bytes each (a longer one is error 5, which
// stops the program). The field starts with the default text's printable characters (a lone
// lead byte dropped) and takes at most `limit` bytes (at most 64: as many as the caller can show).
// OK or Enter returns the field's text (possibly empty); Cancel, Esc and the dialog's close box
// return the escape character. The window's close box also returns it, and the program then
// ends at its next step. The picture under the dialog is put back before it returns.
std::string input_box(const std::string& caption, const std::string& message,
                      const std::string& default_text = "", int limit = 64);

// The lines (cp932) under a caption with an OK button; returns at a key, a click on OK or either
// close box.
void message_box(const std::string& caption, const std::vector<std::string>& lines);

constexpr int kInputBoxLimit = 64;

}  // namespace pk
