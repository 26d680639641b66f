// The player's rating and experience, changed at the end of a match played at game level three.
#pragma once

#include <cstdint>

namespace qv {

struct RatingUpdate {
  double rating;
  std::uint32_t experience;
};

// Experience factor: 5 - experience / 100 up to 400, then 1.
double experiencefactor(std::uint32_t experience);
// Distance of the rating from the computer's fixed 1500.
double ratingdifference(double rating);
// The new rating and experience after a match of `length` points, won or lost.
RatingUpdate updaterating(double rating, std::uint32_t experience, std::uint32_t length, bool won);

}  // namespace qv
