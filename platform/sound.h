// Sound: a small interpreter of the media-command strings the program sends, over wave files
// played through the backend, and the system beep.
//   open <DOS path> alias <name>              the path is everything before the last " alias "
//   play <name> [from <ms>] [to <ms>] [notify] [wait]   shows the window as drawn, then returns
//                                                       when the segment has played
//   close <name>
// Keywords and aliases are matched without regard to case. A failed command changes nothing and
// raises nothing; mci_error gives its code. Only a regular file of at most 8 MB is opened (a FIFO
// or a device is "file not found", a bigger file "invalid file"), and an open never waits.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace pk {

// Codes mci_error gives (0 is success).
enum MciError : int {
  kMciUnknownCommand = 261,
  kMciUnknownAlias = 263,
  kMciBadNumber = 270,
  kMciMissingParameter = 273,
  kMciFileNotFound = 275,
  kMciOutOfRange = 282,
  kMciDuplicateAlias = 289,
  kMciInvalidFile = 304,
};

class SoundDevice {
 public:
  struct Open {
    std::string path;  // the DOS path as sent
    WaveData wave;
  };
  std::map<std::string, Open> aliases;  // open aliases, by lower-case name
  int last_error = 0;
};

// Makes the device fresh: no alias open, no error.
void new_sound_device(SoundDevice& device);
// Sends one command; returns when it has been carried out (a play with its segment played).
void mci_command(SoundDevice& device, const std::string& command);
// The code of the device's last command, 0 on success.
int mci_error(const SoundDevice& device);
// The system beep.
void beep();

// Reads a RIFF wave file of 8- or 16-bit PCM; false when the bytes are not one.
bool parse_wave(const std::vector<uint8_t>& bytes, WaveData& out);

// The commands sent since the start (or the last reset), as UTF-8 lines, beeps as "beep".
const std::vector<std::string>& sound_log();
void reset_sound_log();

}  // namespace pk
