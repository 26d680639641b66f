// Where the game keeps its files, and who is logged on. Plain POSIX, shared by both platforms.
#pragma once

#include <string>

namespace qv::platform {

// The program folder: $XDG_DATA_HOME/quorvel/ (default ~/.local/share/quorvel/). Created when
// missing; ends in '/'.
std::string defaultProgramDir();
// The system folder: $XDG_STATE_HOME/quorvel/ (default ~/.local/state/quorvel/). Created when
// missing; ends in '/'.
std::string defaultSystemDir();
// The login name of the user running the program, or "" when it cannot be found.
std::string osUserName();
// The user's runtime folder, for the single-instance lock and socket: $XDG_RUNTIME_DIR when set;
// else the first of <tmp>/runtime-<uid> and <cache>/quorvel-runtime that is (or is now made) a
// folder of this user's, not a link, with mode 0700; else a new private folder under <tmp>.
// No trailing '/'. "" when not even that can be made.
std::string runtimeDir();
// The same choice with the places given: tmpRoot stands for /tmp, cacheDir for the user's cache
// folder ($XDG_CACHE_HOME, default ~/.cache).
std::string runtimeDir(const char* xdgRuntimeDir, const std::string& tmpRoot,
                       const std::string& cacheDir);
// Makes dir (and its parents) exist; returns it ending in '/'. Errors are swallowed.
std::string ensureDir(const std::string& dir);

}  // namespace qv::platform
