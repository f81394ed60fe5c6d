// The temporary files of the file layer's rewrites and copies: their names, making one beside its
// target, and putting it in place of the target when complete. Only the file layer includes it;
// the sweep of what killed programs left (remove_stale_temporary_files) is in file_moves.h.
#pragma once
#include <string>

#include "platform/dos_path.h"
#include "platform/file_layer.h"
#include "platform/file_moves.h"

namespace pk::file_layer {

// A temporary file's name: "." + the target's name + "." + this computer's name (host_label) + "-"
// + a process number + "-" + a count + ".pk-tmp". Earlier versions left
// "." + name + "." + process + "." + count + ".pk-tmp", with no computer's name: of_this_version is
// then false.
struct TemporaryName {
  bool of_this_version = false;
  std::string host;  // of_this_version only
  long process = 0;  // of_this_version only
};
bool read_temporary_name(const std::string& name, TemporaryName& read);
// A name of that form for a file about `leaf`, not given before in this process.
std::string temporary_name(const std::string& leaf);
// A new file beside target, to be renamed over it when complete: it takes target's permissions,
// or a new file's.
Descriptor make_temp(const HostPath& target, std::string& temp);
// The error of a temporary file that could not be put in place: it names that file.
[[noreturn]] void raise_temp_error(int err, const std::string& temp);
// Puts the finished temporary file in place of target; on any failure the temporary file goes
// and target stays as it was. Closes fd either way.
void commit_temp(Descriptor fd, std::string& temp, const std::string& target,
                 const std::string& folder);
// Puts the finished temporary file at `to`; kKeepDestination never over a file there (error 58):
// a new name for it (link), else a rename that refuses to replace, else, where the file system
// knows neither (a share), a rename after asking. On any failure the temporary file goes.
void place_temp(Descriptor fd, std::string& temp, const HostPath& to,
                const std::string& destination, MoveMode mode);

}  // namespace pk::file_layer
