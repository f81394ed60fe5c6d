// Copies kept before a change that a teacher may want to undo by hand (the grid record erase, the
// import of the name list): the files as they are, in a folder of their own under RFnBack named
// by the moment, which the program never removes.
#pragma once
#include <string>
#include <vector>

namespace pk {

// Each of `files` that exists copied into RecordFolder\RFnBack\<yyyymmdd-hhmmss> of now ("-2",
// "-3" ... when that folder is taken, by another copy of the same second or an erasure that
// retired a backup into it); the folder, which holds nothing when none of the files exists.
std::string copy_into_dated_backup(const std::vector<std::string>& files);

}  // namespace pk
