#include "game/screens.h"

#include "game/sound.h"

#include "game/commands.h"
#include "game/computerturn.h"
#include "game/mainform.h"
#include "game/match.h"
#include "records/settings.h"
#include "records/timetext.h"
#include "scene/scene.h"

namespace qv {

namespace {

constexpr char32_t kEnter = 13, kEscape = 27;

std::size_t at(SettingRow r) {
  return static_cast<std::size_t>(r);
}

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

ScreenOrigin originof(Game& g) {
  return screenorigin(g.pf.screen());
}

void toggle(std::uint8_t& v) {
  v = v ? 0 : 1;
}

void nextofthree(std::uint8_t& v) {
  v = static_cast<std::uint8_t>((v + 1) % 3);
}

// A change that touches the rules waits for the end of the game and of the match.
bool locked(const TGameState& s) {
  return s.GameInProgress || s.match.InProgress;
}

// The click of an option button: no pause.
void optionclick(Game& g) {
  if (g.s.settings.SoundFX) g.hooks->play(g, Sound::Click);
}

// The click of the buttons that wait after it: the Nickname row, OK and the close button.
void clickandwait(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Click);
  g.pf.loop().delay(30);
}

void refusal(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Refuse);
  g.pf.loop().delay(100);
}

// Holds the settings screen's gate while a handler waits: a second press meanwhile is ignored.
class Waiting {
 public:
  explicit Waiting(Game& g) : g_(g) { g_.screens.SettingsWaiting = true; }
  ~Waiting() { g_.screens.SettingsWaiting = false; }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  Game& g_;
};

// An option row: the click, then the change unless the guard refuses it, then the texts.
template <typename Change>
void optionrow(Game& g, bool refused, Change change) {
  if (g.screens.SettingsWaiting) return;
  optionclick(g);
  if (!refused) change(g.s.settings);
  settingsform::refresh(g);
}

// The sound output is tried by giving the click its volume again.
bool soundworks(Game& g) {
  return g.hooks->setvolume(g, Sound::Click, g.s.settings.SoundFXVolume);
}

void volumebar(Game& g, int x, bool effects) {
  if (g.screens.SettingsWaiting) return;
  Waiting gate(g);
  TSettings& st = g.s.settings;
  (effects ? st.SoundFXVolume : st.VoiceAlertsVolume) =
      static_cast<std::uint8_t>(x >= 0 && x <= 100 ? x : 75);
  settingsform::refresh(g);  // the bar moves at once
  if (effects)
    effectsvolumebar(g, x);  // the sample, its pause, then the group's players
  else
    voicevolumebar(g, x);
  settingsform::refresh(g);
}

void setvalue(Game& g, SettingRow r, const char* text) {
  if (text) g.screens.values[at(r)] = text;
}

const char* pick(std::uint8_t v, std::initializer_list<const char*> texts) {
  return v < texts.size() ? texts.begin()[v] : nullptr;
}

// The first max characters (code points) of a UTF-8 text.
std::string firstchars(const std::string& s, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == max) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}

}  // namespace

std::string formname(int form) {
  return "Form" + std::to_string(form);
}

std::string nicknametext(const std::string& utf8) {
  std::string name = utf8;
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return firstchars(name, kNicknameMax);
}

bool screenshown(const Game& g) {
  const ScreenState& sc = g.screens;
  return sc.SettingsShown || sc.StatisticsShown || sc.HistoryShown || sc.NicknameOpen;
}

bool screenkey(Game& g, char32_t c) {
  const ScreenState& sc = g.screens;
  if (sc.NicknameOpen) {
    if (c == kEnter) nicknameform::SpeedButtonRound1Click(g);
    return true;
  }
  if (sc.SettingsShown) {
    if (c == kEscape) settingsform::SpeedButtonRound11Click(g);
    return true;
  }
  if (sc.StatisticsShown) {
    if (c == kEscape) statisticsform::SpeedButtonRound11Click(g);
    return true;
  }
  if (sc.HistoryShown) {
    if (c == kEscape) historyform::SpeedButtonRound11Click(g);
    return true;
  }
  return false;
}

// ---- The settings screen ----

namespace settingsform {

void refresh(Game& g) {
  const TGameState& s = g.s;
  const TSettings& st = s.settings;
  ScreenState& sc = g.screens;
  auto onoff = [](std::uint8_t v) { return v ? "enabled" : "disabled"; };
  setvalue(g, SettingRow::CheckersSpeed,
           st.CheckersSpeed == 0   ? "instant"
           : st.CheckersSpeed == 1 ? "medium"
                                   : "slow");
  setvalue(g, SettingRow::DiceAnimation, onoff(st.DiceAnimation));
  setvalue(g, SettingRow::BarDisplay, pick(st.BarDisplay, {"nothing", "dots", "numbers"}));
  setvalue(g, SettingRow::ShowInfo, onoff(st.ShowInfo));
  setvalue(g, SettingRow::FirstMove, st.FirstMove ? "alternate" : "roll dice");
  setvalue(g, SettingRow::LeftMouseButton, st.LeftMouseButton ? "biggest die" : "left die");
  setvalue(g, SettingRow::AutosaveOnExit, onoff(st.AutosaveOnExit));
  setvalue(g, SettingRow::Board, pick(st.Board, {"blue", "grey", "wood"}));
  setvalue(g, SettingRow::CheckersType,
           pick(st.CheckersType, {"BW simple", "BW bevel", "BW marble"}));
  sc.values[at(SettingRow::Nickname)] = sc.NicknameValue;
  sc.values[at(SettingRow::Rating)] = fixedtext(s.profile.Rating, g.pf.decimalSeparator());
  sc.values[at(SettingRow::Experience)] = std::to_string(s.profile.Experience);
  setvalue(g, SettingRow::DoublingCube, onoff(st.DoublingCube));
  setvalue(g, SettingRow::CrawfordRule, onoff(st.CrawfordRule));
  setvalue(g, SettingRow::JacobyRule, onoff(st.JacobyRule));
  if (s.match.Length == 1)
    sc.values[at(SettingRow::MatchSize)] = "1 pt.";
  else if (s.match.Length >= 2 && s.match.Length <= 64)
    sc.values[at(SettingRow::MatchSize)] = std::to_string(s.match.Length) + " pts.";
  setvalue(g, SettingRow::SoundFX, onoff(st.SoundFX));
  setvalue(g, SettingRow::VoiceAlerts, onoff(st.VoiceAlerts));
  setvalue(g, SettingRow::GameLevel,
           st.GameLevel >= 1
               ? pick(static_cast<std::uint8_t>(st.GameLevel - 1), {"one", "two", "three"})
               : nullptr);
  setvalue(g, SettingRow::LogFile, onoff(st.LogFile));
  setvalue(g, SettingRow::BackgammonScore, onoff(st.BackgammonScore));
  setvalue(g, SettingRow::WhiteDice, st.WhiteDice ? "automatic" : "mouse click");
  sc.CubeRulesShown = st.DoublingCube != 0;
  sc.SoundFXBarShown = st.SoundFX != 0;
  sc.VoiceAlertsBarShown = st.VoiceAlerts != 0;
  if (sc.SettingsShown) g.hooks->refreshform(g, kSettingsForm);
}

void FormShow(Game& g) {
  ScreenState& sc = g.screens;
  const ScreenOrigin o = originof(g);
  g.hooks->placecontrol(g, formname(kSettingsForm), o.x, o.y);
  sc.NicknameOpen = false;
  sc.SettingsWaiting = false;
  sc.NicknameValue = g.s.HumanName;
  sc.SettingsShown = true;
  refresh(g);
  g.hooks->showform(g, kSettingsForm);
}

void SpeedButtonRound3MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { nextofthree(st.CheckersSpeed); });
}
void SpeedButtonRound1MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.DiceAnimation); });
}
void SpeedButtonRound2MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { nextofthree(st.BarDisplay); });
}
void SpeedButtonRound4MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.ShowInfo); });
}
void SpeedButtonRound9MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.FirstMove); });
}
void SpeedButtonRound10MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.LeftMouseButton); });
}
void SpeedButtonRound12MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.AutosaveOnExit); });
}
void SpeedButtonRound13MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { nextofthree(st.Board); });
}
void SpeedButtonRound14MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { nextofthree(st.CheckersType); });
}

void SpeedButtonRound21Click(Game& g) {
  ScreenState& sc = g.screens;
  if (sc.SettingsWaiting) return;
  {
    Waiting gate(g);
    clickandwait(g);
    if (locked(g.s)) {
      refusal(g);
      return;
    }
  }
  if (!sc.SettingsShown) return;  // closed meanwhile
  // The dialog starts from the nickname the screen shows (the player's own until it is changed).
  sc.NicknameEdit = sc.NicknameValue;
  sc.NicknameOpen = true;
  const ScreenOrigin o = originof(g);
  g.hooks->placecontrol(g, formname(kNicknameForm), o.x + (kBackgroundWidth - kNicknameWidth) / 2,
                        o.y + (kBackgroundHeight - kNicknameHeight) / 2);
  g.hooks->showform(g, kNicknameForm);
}

void SpeedButtonRound5MouseDown(Game& g) {
  optionrow(g, locked(g.s), [](TSettings& st) {
    toggle(st.DoublingCube);
    if (st.DoublingCube) st.WhiteDice = 0;
  });
}
void SpeedButtonRound6MouseDown(Game& g) {
  optionrow(g, locked(g.s) || !g.s.settings.DoublingCube,
            [](TSettings& st) { toggle(st.CrawfordRule); });
}
void SpeedButtonRound7MouseDown(Game& g) {
  optionrow(g, locked(g.s) || !g.s.settings.DoublingCube,
            [](TSettings& st) { toggle(st.JacobyRule); });
}

void SpeedButtonRound8MouseDown(Game& g) {
  TMatch& m = g.s.match;
  const bool refused = locked(g.s) || m.Score[HumanSide] > 0 || m.Score[ComputerSide] > 0;
  optionrow(g, refused, [&m](TSettings&) { m.Length = m.Length >= 64 ? 1 : m.Length + 1; });
}
void SpeedButtonRound23MouseDown(Game& g) {
  TMatch& m = g.s.match;
  const bool refused = locked(g.s) || m.Score[HumanSide] > 0 || m.Score[ComputerSide] > 0;
  optionrow(g, refused, [&m](TSettings&) { m.Length = m.Length <= 1 ? 64 : m.Length - 1; });
}

void SpeedButtonRound15MouseDown(Game& g) {
  if (g.screens.SettingsWaiting) return;
  optionclick(g);
  TSettings& st = g.s.settings;
  if (soundworks(g))
    toggle(st.SoundFX);
  else
    st.SoundFX = 0;
  refresh(g);
}
void SpeedButtonRound16MouseDown(Game& g) {
  if (g.screens.SettingsWaiting) return;
  optionclick(g);
  TSettings& st = g.s.settings;
  if (soundworks(g))
    toggle(st.VoiceAlerts);
  else
    st.VoiceAlerts = 0;
  refresh(g);
}

void SpeedButtonRound17MouseDown(Game& g) {
  optionrow(g, locked(g.s), [](TSettings& st) {
    if (st.GameLevel != 0) st.GameLevel = static_cast<std::uint8_t>(st.GameLevel % 3 + 1);
  });
}
void SpeedButtonRound18MouseDown(Game& g) {
  optionrow(g, false, [](TSettings& st) { toggle(st.LogFile); });
}
void SpeedButtonRound19MouseDown(Game& g) {
  optionrow(g, locked(g.s), [](TSettings& st) { toggle(st.BackgammonScore); });
}
void SpeedButtonRound20MouseDown(Game& g) {
  const TSettings& st = g.s.settings;
  optionrow(g, !st.WhiteDice && st.DoublingCube, [](TSettings& s) { toggle(s.WhiteDice); });
}

void sfxMouseDown(Game& g, int x) {
  volumebar(g, x, true);
}
void valertsMouseDown(Game& g, int x) {
  volumebar(g, x, false);
}

void SpeedButtonRound11Click(Game& g) {
  ScreenState& sc = g.screens;
  if (sc.SettingsWaiting || !sc.SettingsShown) return;
  Waiting gate(g);
  clickandwait(g);
  if (sc.NicknameOpen) {
    refusal(g);
    return;
  }
  if (!sc.SettingsShown) return;
  TGameState& s = g.s;
  if (g.scene.board) applytheme(g);
  g.hooks->showcontrol(g, formname(kSettingsForm), false);
  sc.SettingsShown = false;
  saveini(s.ExeDir, settingsrecord(s));
  if (sc.NicknameValue != s.HumanName) {
    s.HumanName = sc.NicknameValue;
    s.profile.HumanName = s.HumanName;
    saveuser(s.ExeDir, s.HumanName);
    g.hooks->ovalalb(g);
  }
}

void buttondown(Game& g, int button) {
  switch (button) {
    case 1:
      SpeedButtonRound1MouseDown(g);
      break;
    case 2:
      SpeedButtonRound2MouseDown(g);
      break;
    case 3:
      SpeedButtonRound3MouseDown(g);
      break;
    case 4:
      SpeedButtonRound4MouseDown(g);
      break;
    case 5:
      SpeedButtonRound5MouseDown(g);
      break;
    case 6:
      SpeedButtonRound6MouseDown(g);
      break;
    case 7:
      SpeedButtonRound7MouseDown(g);
      break;
    case 8:
      SpeedButtonRound8MouseDown(g);
      break;
    case 9:
      SpeedButtonRound9MouseDown(g);
      break;
    case 10:
      SpeedButtonRound10MouseDown(g);
      break;
    case 11:
      settingsform::SpeedButtonRound11Click(g);
      break;
    case 12:
      SpeedButtonRound12MouseDown(g);
      break;
    case 13:
      SpeedButtonRound13MouseDown(g);
      break;
    case 14:
      SpeedButtonRound14MouseDown(g);
      break;
    case 15:
      SpeedButtonRound15MouseDown(g);
      break;
    case 16:
      SpeedButtonRound16MouseDown(g);
      break;
    case 17:
      SpeedButtonRound17MouseDown(g);
      break;
    case 18:
      SpeedButtonRound18MouseDown(g);
      break;
    case 19:
      SpeedButtonRound19MouseDown(g);
      break;
    case 20:
      SpeedButtonRound20MouseDown(g);
      break;
    case 21:
      settingsform::SpeedButtonRound21Click(g);
      break;
    case 23:
      SpeedButtonRound23MouseDown(g);
      break;
    default:
      break;
  }
}

}  // namespace settingsform

// ---- The nickname dialog ----

namespace nicknameform {

void SpeedButtonRound1Click(Game& g) {
  ScreenState& sc = g.screens;
  if (sc.SettingsWaiting || !sc.NicknameOpen) return;
  {
    Waiting gate(g);
    clickandwait(g);
  }
  if (!sc.NicknameOpen) return;
  sc.NicknameOpen = false;
  TGameState& s = g.s;
  const std::string text = nicknametext(sc.NicknameEdit);
  if (text != sc.NicknameValue) {
    sc.NicknameValue = text;
    // A new name starts a new profile, at once.
    if (text != s.HumanName) {
      s.profile.Rating = kDefaultRating;
      s.profile.Experience = 0;
    }
    settingsform::refresh(g);
  }
  g.hooks->showcontrol(g, formname(kNicknameForm), false);
}

}  // namespace nicknameform

// ---- The statistics screen ----

namespace statisticsform {

void fill(Game& g) {
  procente(g);
  const TGameState& s = g.s;
  const char point = g.pf.decimalSeparator();
  auto& t = g.screens.statistics;
  for (auto& row : t) row.fill("");
  t[0] = {" Game", "White (%)", "Black (%)", "White- (%)", "Black- (%)"};
  static constexpr const char* kCaptions[] = {
      " Single odds ", " Gammon odds", " Backgammon  odds", " Turns", " Average dice",
      " Equal dice",   " Game equity", " Cube equity",      " Pips",  " Maximum pips"};
  for (int r = 1; r <= 10; ++r) t[at(r)][0] = kCaptions[r - 1];
  t[12][0] = " Match";
  t[13][0] = " Odds";
  t[14][0] = " Average dice";
  t[15][0] = " Equal dice";
  auto num = [point](double v) { return fixedtext(v, point); };
  auto pair = [&t](int row, const std::string& white, const std::string& black) {
    t[at(row)][1] = white;
    t[at(row)][2] = black;
  };
  const TOdds& o = g.odds;
  const TShownOdds& sh = g.shown;
  pair(1, num(o.WhiteWin), num(o.BlackWin));
  t[1][3] = num(sh.WhiteWin);
  t[1][4] = num(sh.BlackWin);
  pair(2, num(o.WhiteGammon), num(o.BlackGammon));
  t[2][3] = num(sh.WhiteGammon);
  t[2][4] = num(sh.BlackGammon);
  pair(3, num(o.WhiteBackgammon), num(o.BlackBackgammon));
  t[3][3] = num(sh.WhiteBackgammon);
  t[3][4] = num(sh.BlackBackgammon);
  constexpr auto H = static_cast<std::size_t>(HumanSide);
  constexpr auto C = static_cast<std::size_t>(ComputerSide);
  pair(4, std::to_string(s.dice.Rolls[H]), std::to_string(s.dice.Rolls[C]));
  pair(5, num(s.dice.AvgRoll[H]), num(s.dice.AvgRoll[C]));
  pair(6, std::to_string(s.dice.Doublets[H]), std::to_string(s.dice.Doublets[C]));
  pair(7, num(o.WhiteGameEquity), num(o.BlackGameEquity));
  pair(8, num(o.WhiteCubeEquity), num(o.BlackCubeEquity));
  pair(9, std::to_string(s.board.Pips[H]), std::to_string(s.board.Pips[C]));
  pair(10, std::to_string(s.MaxPips[H]), std::to_string(s.MaxPips[C]));
  pair(13, num(o.WhiteMatch), num(o.BlackMatch));
  pair(14, num(s.match.MatchAvgRoll[H]), num(s.match.MatchAvgRoll[C]));
  pair(15, std::to_string(s.match.MatchDoublets[H]), std::to_string(s.match.MatchDoublets[C]));
}

void FormShow(Game& g) {
  const ScreenOrigin o = originof(g);
  g.hooks->placecontrol(g, formname(kStatisticsForm), o.x, o.y);
  fill(g);
  g.screens.StatisticsShown = true;
  g.hooks->showform(g, kStatisticsForm);
}

void SpeedButtonRound11Click(Game& g) {
  if (!g.screens.StatisticsShown) return;
  optionclick(g);
  g.hooks->showcontrol(g, formname(kStatisticsForm), false);
  g.screens.StatisticsShown = false;
}

}  // namespace statisticsform

// ---- The results history ----

namespace historyform {

void colourrows(Game& g) {
  ScreenState& sc = g.screens;
  sc.historyWon.assign(at(sc.history.rows()), false);
  for (int r = 1; r < sc.history.rows(); ++r) sc.historyWon[at(r)] = historywon(sc.history, r);
}

void FormShow(Game& g) {
  ScreenState& sc = g.screens;
  const ScreenOrigin o = originof(g);
  g.hooks->placecontrol(g, formname(kHistoryForm), o.x, o.y);
  colourrows(g);
  sc.HistoryShown = true;
  g.hooks->showform(g, kHistoryForm);
}

void SpeedButtonRound11Click(Game& g) {
  if (!g.screens.HistoryShown) return;
  optionclick(g);
  g.hooks->showcontrol(g, formname(kHistoryForm), false);
  g.screens.HistoryShown = false;
}

}  // namespace historyform

}  // namespace qv
