#include "tests/positions.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace qv::test {

TBoard position(const std::string& literal) {
  TBoard b;
  std::istringstream in(literal);
  std::string tok;
  int side = -1;
  while (in >> tok) {
    if (tok == "W") {
      side = HumanSide;
    } else if (tok == "B") {
      side = ComputerSide;
    } else if (tok == "|") {
    } else {
      const auto colon = tok.find(':');
      if (side < 0 || colon == std::string::npos) throw std::invalid_argument(literal);
      const std::string key = tok.substr(0, colon);
      const int n = std::stoi(tok.substr(colon + 1));
      const auto s = static_cast<std::size_t>(side);
      if (key == "bar") {
        b.Bar[s] = static_cast<std::uint8_t>(n);
      } else if (key == "off") {
        b.Off[s] = static_cast<std::uint8_t>(n);
      } else {
        const auto p = static_cast<std::size_t>(std::stoi(key));
        b.PointCount[p] = static_cast<std::uint8_t>(n);
        b.PointOwner[p] = static_cast<std::uint8_t>(side);
      }
    }
  }
  return b;
}

std::string literalOf(const TBoard& b) {
  std::ostringstream o;
  for (int side : {HumanSide, ComputerSide}) {
    const auto sd = static_cast<std::size_t>(side);
    o << (side == HumanSide ? "W" : " | B");
    for (std::size_t p = 1; p <= 24; ++p)
      if (b.PointCount[p] > 0 && b.PointOwner[p] == side) o << " " << p << ":" << +b.PointCount[p];
    if (b.Bar[sd] > 0) o << " bar:" << +b.Bar[sd];
    if (b.Off[sd] > 0) o << " off:" << +b.Off[sd];
  }
  return o.str();
}

}  // namespace qv::test
