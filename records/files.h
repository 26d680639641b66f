// Reading and writing whole files. Every file the program writes is replaced atomically: the
// data goes to a temporary file in the same folder, is flushed to disk, and is renamed over the
// old one, so a crash never leaves a half-written file in its place. A temporary that a crash
// left behind is removed at the next start (removeStaleTemporaries).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// A cap for readers that name none: no file of the program's comes near it.
inline constexpr std::size_t kMaxReadBytes = 1 << 20;

// The bytes of a regular file of at most maxBytes bytes. Nothing when the file is missing, is
// not a regular file (a folder, a device, a pipe: never opened in a way that could wait),
// cannot be read, or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path,
                                                  std::size_t maxBytes = kMaxReadBytes);
bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data);
bool writeFileAtomic(const std::string& path, const std::string& data);

// Removes the temporaries that interrupted writes of the named files left in dir (ending in
// '/'): regular files called <name>.XXXXXX, six letters or digits, as writeFileAtomic makes
// them. Nothing else is touched. Returns how many were removed.
int removeStaleTemporaries(const std::string& dir, const std::vector<std::string>& names);

}  // namespace qv
