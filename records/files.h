// Reading and writing whole files. Every file the program writes is replaced atomically: the
// data goes to a temporary file in the same folder, is flushed to disk, and is renamed over the
// old one, so a crash never leaves a half-written file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data);
bool writeFileAtomic(const std::string& path, const std::string& data);

}  // namespace qv
