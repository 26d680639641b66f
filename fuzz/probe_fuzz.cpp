// One probe request line as anyone could send it: the answer is one line holding one JSON
// object, and an error answer is short. Requests that read or write files, or play whole games,
// are left to their own tests; huge but valid counts are skipped to keep each run quick.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/probe.h"
#include "fuzz/check.h"

namespace {

using nlohmann::json;

// True for a request the target should not send on.
bool skipped(const std::string& line) {
  const json req = json::parse(line, nullptr, false);
  if (req.is_discarded() || !req.is_object() || !req.contains("op")) return false;
  const json& op = req["op"];
  if (op == "readsettings" || op == "readsave" || op == "selfplay" || op == "monkey" ||
      op == "history")
    return true;
  for (const char* key : {"skip", "count"})
    if (req.contains(key) && req[key].is_number() && !(req[key].get<double>() <= 10000.0))
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  // A line ends at its LF: the probe never hands one on.
  if (line.find('\n') != std::string::npos) return 0;
  if (skipped(line)) return 0;
  const std::string answer = qv::probe::handle(line);
  FUZZ_CHECK(answer.find('\n') == std::string::npos);
  const json a = json::parse(answer, nullptr, false);
  FUZZ_CHECK(!a.is_discarded() && a.is_object());
  if (a.contains("error")) {
    FUZZ_CHECK(a.size() == 1 && a["error"].is_string());
    FUZZ_CHECK(answer.size() <= qv::probe::kMaxErrorBytes + 32);
  }
  return 0;
}
