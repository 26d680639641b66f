// The engine probe: one JSON request in, one JSON answer out.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace qv::probe {

// Limits on what one request may be: longer lines and deeper nesting get an error answer.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;
inline constexpr int kMaxNesting = 64;
// Limits on what an error answer quotes from the request, and on its whole message.
inline constexpr std::size_t kMaxEchoBytes = 40;
inline constexpr std::size_t kMaxErrorBytes = 120;

// Answers one request line with one line of JSON (no newline). Never throws: anything it cannot
// serve gets {"error": "..."}.
std::string handle(const std::string& requestLine);

// Reads the next line (its LF or CR LF end removed) into `line`; false at the end of the input.
// A line longer than kMaxLineBytes is read to its end without being kept: `line` is then empty
// and `tooLong` set.
bool readRequestLine(std::istream& in, std::string& line, bool& tooLong);
// The probe: answers each line of `in` with one line on `out`, flushed, until the input ends.
void serve(std::istream& in, std::ostream& out);

}  // namespace qv::probe
