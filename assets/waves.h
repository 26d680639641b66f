// The game's sounds, built into the program as Qt resources (see sounds.h for the list).
#pragma once

#include <cstdint>
#include <vector>

#include "assets/sounds.h"

namespace qv::assets {

// The complete wave file of a player (1..12); empty when there is none.
std::vector<std::uint8_t> loadWave(int player);

}  // namespace qv::assets
