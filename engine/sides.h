// The two sides. Their codes double as colour codes and index every per-side pair.
#pragma once

namespace qv {

inline constexpr int HumanSide = 1;     // white checkers and dice
inline constexpr int ComputerSide = 0;  // black checkers and dice

}  // namespace qv
