// The engine probe: one JSON request in, one JSON answer out.
#pragma once

#include <string>

namespace qv::probe {

// Answers one request line with one line of JSON (no newline). Never throws: anything it cannot
// serve gets {"error": "..."}.
std::string handle(const std::string& requestLine);

}  // namespace qv::probe
