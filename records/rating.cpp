#include "records/rating.h"

#include <cmath>

namespace qv {

double experiencefactor(std::uint32_t experience) {
  return experience <= 400 ? 5.0 - experience / 100.0 : 1.0;
}

double ratingdifference(double rating) {
  return std::fabs(rating - 1500.0);
}

RatingUpdate updaterating(double rating, std::uint32_t experience, std::uint32_t length, bool won) {
  experience += length;
  const double s = std::sqrt(static_cast<double>(experience));
  const double k = experiencefactor(experience);
  const double d = ratingdifference(rating);
  const double p = 1.0 / (std::pow(10.0, d * s / 2000.0) + 1.0);
  const double change = 4.0 * k * s * p;
  return {won ? rating + change : rating - change, experience};
}

}  // namespace qv
