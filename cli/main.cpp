// quorvel-cli: reads JSON requests, one a line, and answers each with one line of JSON.
#include <iostream>

#include "cli/probe.h"

int main() {
  std::ios::sync_with_stdio(false);
  qv::probe::serve(std::cin, std::cout);
  return 0;
}
