// Errors of the platform layer: one exception type carrying the system's error numbers.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace pk {

// Error numbers the program relies on. Callers catch PkError and look at number().
enum ErrorNumber : int {
  kErrOutOfData = 4,        // read past the last row of a unit's table
  kErrIllegalCall = 5,      // invalid argument
  kErrOverflow = 6,         // value does not fit a 16-bit field
  kErrOutOfMemory = 7,      // an allocation failed
  kErrSubscript = 9,        // index out of range
  kErrDivisionByZero = 11,  // \ or MOD by 0
  kErrBadFileNumber = 52,   // file number not open / out of 1-255
  kErrFileNotFound = 53,    // file missing (accepted by the settings search)
  kErrFileAlreadyOpen = 55,
  kErrInputPastEnd = 62,   // read past the end of a text file
  kErrPathNotFound = 63,   // file or folder missing
  kErrFolderExists = 64,   // make_folder on an existing folder
  kErrFileExists = 58,     // mode 2 on an existing file
  kErrPermission = 70,     // access refused (other than write protection)
  kErrDriveNotReady = 72,  // drive not mapped or not ready
  kErrWriteProtected = 73,
  kErrDiskFull = 61,  // no space left on the disk, or the account's quota used up
  kErrDeviceIO = 57,  // any other failure of the operating system
};

class PkError : public std::runtime_error {
 public:
  PkError(int number, const std::string& detail);
  // With lines (cp932) that the message box shows under the error's own message: the file it is
  // about and what to do.
  PkError(int number, const std::string& detail, std::vector<std::string> advice);
  int number() const { return number_; }
  // The detail (a path, an operation), UTF-8, for diagnostics.
  const std::string& detail() const { return detail_; }
  const std::vector<std::string>& advice() const { return advice_; }

 private:
  int number_;
  std::string detail_;
  std::vector<std::string> advice_;
};

[[noreturn]] void raise_error(int number, const std::string& detail = {});

// The platform's message for an error number, in cp932, as shown when an error ends the program.
std::string error_message(int number);

// One line (cp932) for the desktop session's log: standard error, which the session's journal
// keeps, as "pomorika: " and the line in UTF-8. For what an IT person must be able to find later.
void note_to_log(const std::string& line);

}  // namespace pk
