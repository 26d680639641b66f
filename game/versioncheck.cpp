#include "game/versioncheck.h"

#include <cstdlib>

#include "game/turn.h"
#include "records/addresses.h"

namespace qv {

namespace {

constexpr const char* kTitle = "Checking";

// Shows the panel of the outcome, unless another panel is open or the program is leaving.
void showanswer(Game& g, const std::optional<std::string>& text) {
  TGameState& s = g.s;
  s.Busy = 0;
  if (s.QuestionOpen || g.pf.loop().quitting()) return;
  const VersionPanel p = versionpanel(text);
  auto line = [&p](std::size_t i) { return i < p.lines.size() ? p.lines[i] : std::string(); };
  askquestion(g, qChecking, kGrow, p.title, line(0), line(1), line(2), 1);
}

}  // namespace

VersionPanel versionpanel(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->find("version") == std::string::npos)
    return {kTitle, {"Error connecting to server", "Please retry later"}};
  if (text->compare(0, 3, kReleaseCode) != 0)
    return {kTitle,
            {"New version available!", "Please go to the backgammon", "site and download it"}};
  return {kTitle, {"No new version! ", "Please check again soon"}};
}

std::string versionurl() {
  if (const char* url = std::getenv(kVersionUrlVariable); url && *url) return url;
  return std::string(kVersionDocument);
}

void startversioncheck(Game& g) {
  g.s.Busy = 1;
  platform::HttpClient& http = g.pf.http();
  http.cancelAll();
  http.get(
      versionurl(), [&g](const std::string& text) { HTTPGet1DoneString(g, text); },
      [&g](const std::string&) { HTTPGet1Error(g); });
}

void HTTPGet1DoneString(Game& g, const std::string& text) {
  showanswer(g, text);
}

void HTTPGet1Error(Game& g) {
  showanswer(g, std::nullopt);
}

void abandonversioncheck(Game& g) {
  g.pf.http().cancelAll();
}

}  // namespace qv
