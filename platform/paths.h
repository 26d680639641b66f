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
// Makes dir (and its parents) exist; returns it ending in '/'. Errors are swallowed.
std::string ensureDir(const std::string& dir);

}  // namespace qv::platform
