#include "game/commands.h"
#include "game/timedisplay.h"

#include <cstdio>

#include "engine/board.h"
#include "game/computerturn.h"
#include "game/match.h"
#include "game/savecommands.h"
#include "game/screens.h"
#include "game/turn.h"
#include "game/versioncheck.h"
#include "records/files.h"
#include "records/settings.h"
#include "scene/panels.h"
#include "scene/scene.h"

namespace qv {

namespace {

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

void opensite(Game& g, const std::string& url) {
  // Opened with the desktop's handler; a failure leaves nothing to fall back to.
  g.pf.shellOpen(url);
}

}  // namespace

bool commandstart(Game& g) {
  const TGameState& s = g.s;
  if (s.settings.SoundFX) {
    g.hooks->play(g, Sound::Click);
    g.pf.loop().delay(30);
  }
  return !s.AutoFinish && !s.QuestionOpen && !s.SceneBusy && !s.InFlight && !s.Busy;
}

void pressbutton(Game& g, int button) {
  HandlerGate gate(g.s);
  if (gate) {
    clickbutton(g, button);
  } else if (g.s.settings.SoundFX) {
    g.hooks->play(g, Sound::Click);  // heard, but nothing runs inside another command
  }
}

void closerequest(Game& g) {
  HandlerGate gate(g.s);
  if (gate) SpeedButtonRound2Click(g);
}

void clickbutton(Game& g, int button) {
  switch (button) {
    case 1:
      SpeedButtonRound1Click(g);
      break;
    case 2:
      SpeedButtonRound2Click(g);
      break;
    case 3:
      SpeedButtonRound3Click(g);
      break;
    case 4:
      SpeedButtonRound4Click(g);
      break;
    case 5:
      SpeedButtonRound5Click(g);
      break;
    case 6:
      SpeedButtonRound6Click(g);
      break;
    case 7:
      SpeedButtonRound7Click(g);
      break;
    case 8:
      SpeedButtonRound8Click(g);
      break;
    case 9:
      SpeedButtonRound9Click(g);
      break;
    case 10:
      SpeedButtonRound10Click(g);
      break;
    case 11:
      SpeedButtonRound11Click(g);
      break;
    case 12:
      SpeedButtonRound12Click(g);
      break;
    case 13:
      SpeedButtonRound13Click(g);
      break;
    case 14:
      SpeedButtonRound14Click(g);
      break;
    case 15:
      SpeedButtonRound15Click(g);
      break;
    case 16:
      SpeedButtonRound16Click(g);
      break;
    case 17:
      SpeedButtonRound17Click(g);
      break;
    case 18:
      SpeedButtonRound18Click(g);
      break;
    case 19:
      SpeedButtonRound19Click(g);
      break;
    case 20:
      SpeedButtonRound20Click(g);
      break;
    case 21:
      SpeedButtonRound21Click(g);
      break;
    default:
      break;
  }
}

void SpeedButtonRound3Click(Game& g) {
  if (!commandstart(g)) return;
  TGameState& s = g.s;
  s.Busy = 1;
  s.settings.FlipSides = s.settings.FlipSides ? 0 : 1;
  saveini(s.ExeDir, settingsrecord(s));
  fadeoutpieces(g);
  setv(s.SlotPoint, s.settings.FlipSides);
  rebuildscene(g, false);
  // The point numbers follow their points: the markers are drawn again from the new slot map.
  s.ShownStyle = 255;
  showmarks(g);
  fadeinpieces(g);
  s.Busy = 0;
}

void SpeedButtonRound8Click(Game& g) {
  if (!commandstart(g)) return;
  TGameState& s = g.s;
  s.settings.CheckersType = static_cast<std::uint8_t>((s.settings.CheckersType + 1) % 3);
  s.SceneBusy = 1;
  platform::LayeredView& v = *g.scene.board;
  v.beginUpdate();
  for (int l = FirstSprite; l <= LastSprite; ++l) {
    const int side = g.scene.CheckerSprites[at(l)].Side == HumanSide ? HumanSide : ComputerSide;
    v.layer(l).setPicture(checkerPicture(s.settings.CheckersType, side));
  }
  v.endUpdate();
  v.repaint();
  g.pf.loop().processMessages();
  s.SceneBusy = 0;
}

void SpeedButtonRound13Click(Game& g) {
  if (!commandstart(g)) return;
  // The desktop's panels were never hidden on this platform, so there is nothing to show again
  // before the window goes down.
  g.pf.minimize();
}

void SpeedButtonRound14Click(Game& g) {
  if (!commandstart(g)) return;
  opensite(g, fileurl(g.s.ExeDir + kHelpPageName));
}

void SpeedButtonRound15Click(Game& g) {
  if (!commandstart(g)) return;
  settingsform::FormShow(g);
}

void SpeedButtonRound16Click(Game& g) {
  if (!commandstart(g)) return;
  opensite(g, std::string(kWebSite));
}

void SpeedButtonRound17Click(Game& g) {
  if (!commandstart(g)) return;
  historyform::FormShow(g);
}

void SpeedButtonRound18Click(Game& g) {
  if (!commandstart(g)) return;
  startversioncheck(g);
}

void SpeedButtonRound21Click(Game& g) {
  if (!commandstart(g)) return;
  statisticsform::FormShow(g);
}

std::string fileurl(const std::string& path) {
  std::string url = "file://";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      url += buf;
    }
  }
  return url;
}

bool installhelppage(const std::string& exeDir, std::string_view page) {
  const std::string path = exeDir + kHelpPageName;
  // A file larger than the page differs from it and is not read whole.
  if (const auto current = readFile(path, page.size());
      current &&
      std::string_view(reinterpret_cast<const char*>(current->data()), current->size()) == page)
    return true;
  return writeFileAtomic(path, std::string(page));
}

}  // namespace qv
