// The program's own cache folder, for what a start can find again without it (where the font's
// file is): $XDG_CACHE_HOME/pomorika, else ~/.cache/pomorika.
#pragma once
#include <string>

namespace pk {

// The folder, made (with its parents) when missing; "" where there is no home or it cannot be
// made.
std::string user_cache_folder();

// Replaces a cache file whole (written beside it, then renamed), so that a start reading it at the
// same moment sees the old text or the new, never a part; false when it could not be written.
bool write_cache_file(const std::string& path, const std::string& text);

}  // namespace pk
