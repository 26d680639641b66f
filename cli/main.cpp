// quorvel-cli: reads JSON requests, one a line, and answers each with one line of JSON.
#include <iostream>
#include <string>

#include "cli/probe.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << qv::probe::handle(line) << '\n' << std::flush;
  }
  return 0;
}
