// The hint strip, the name, score and count panels and the number fields.
#include "scene/panels.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace qv {

using platform::Canvas;
using platform::DrawMode;
using platform::Font;
using platform::Layer;
using platform::LayeredView;

namespace {

// Picture-list items the panels start from.
constexpr int kCountPanelPicture = 22;
constexpr int kHintPicture = 24;
constexpr int kScorePanelPicture = 25;
constexpr int kNamePanelPicture = 38;

constexpr int kHintFadeTicks = 25;
constexpr std::uint32_t kHintColour = 0xFFD0D0FFu;
constexpr std::uint32_t kNameShadow = 0xFF010101u;
constexpr std::uint32_t kNameToMove = 0xFFC0C0F0u;
constexpr std::uint32_t kNameWaiting = 0xFFA0A0CFu;
constexpr std::uint32_t kDashInMatch = 0xFFDEB414u;
constexpr std::uint32_t kDashNoMatch = 0xFF3C1E14u;

struct Tint {
  int red, green, blue;
};
constexpr Tint kScoreInMatch{222, 180, 20};
constexpr Tint kScoreNoMatch{60, 30, 20};
constexpr Tint kCountNoGame{0, 10, 30};  // almost the ground: the numbers are barely seen
constexpr Tint kCountBar{220, 10, 10};
constexpr Tint kCountOff{50, 80, 230};
constexpr Tint kCountPips{150, 150, 150};

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// Puts the panel's background picture back on its bottom layer, which erases what was drawn.
Layer& restoreBottom(LayeredView& v, int picture) {
  Layer& l = v.layer(0);
  l.setPicture(picture);
  l.setMode(DrawMode::Opaque);
  l.setAlpha(255);
  return l;
}

// The x at which text is centred on a canvas (integer division, so a text wider than the canvas
// overhangs both sides by about the same).
int centred(const Canvas& c, const std::string& text, const Font& f) {
  return (c.width() - c.textWidth(text, f)) / 2;
}

void resetScratch(Scene& sc) {
  if (sc.scratch.width != kScratchWidth || sc.scratch.height != kScratchHeight)
    sc.scratch = platform::Image(kScratchWidth, kScratchHeight, kNumberGround);
}

// A panel redraw: SceneBusy around one update bracket and one repaint.
template <typename Draw>
void redrawPanel(Table& g, LayeredView* v, Draw draw) {
  if (!v || v->layerCount() == 0) return;
  g.s.SceneBusy = 1;
  v->beginUpdate();
  draw(*v);
  v->endUpdate();
  v->repaint();
  g.s.SceneBusy = 0;
}

void showname(Table& g, LayeredView* v, const std::string& name, bool toMove) {
  redrawPanel(g, v, [&](LayeredView& view) {
    Layer& l = restoreBottom(view, kNamePanelPicture);
    Canvas& c = l.bitmap();
    const Font f{"Arial", 14, true};
    const int x = centred(c, name, f);
    c.drawText(x + 3, 20, name, f, kNameShadow, 4);
    c.drawText(x, 17, name, f, toMove ? kNameToMove : kNameWaiting, 4);
    l.changed();
  });
}

void showcount(Table& g, LayeredView* v, int side) {
  const TBoard& b = g.s.board;
  int value = b.Pips[at(side)];
  Tint tint = kCountPips;
  if (b.Bar[at(side)] > 0) {
    value = b.Bar[at(side)];
    tint = kCountBar;
  } else if (b.Off[at(side)] > 0) {
    value = b.Off[at(side)];
    tint = kCountOff;
  }
  if (!g.s.GameInProgress) tint = kCountNoGame;
  redrawPanel(g, v, [&](LayeredView& view) {
    Layer& l = restoreBottom(view, kCountPanelPicture);
    drawnumber(g, value, tint.red, tint.green, tint.blue);
    l.bitmap().drawImage(g.scene.scratch, 10, 15);
    l.changed();
  });
}

// A score of three digits at most; anything larger leaves its field empty.
void drawscore(Table& g, Canvas& c, std::uint32_t score, int x, Tint tint) {
  Scene& sc = g.scene;
  resetScratch(sc);
  std::fill(sc.scratch.pixels.begin(), sc.scratch.pixels.end(), kNumberGround);
  sc.scratch.madeOf = std::make_shared<const platform::PictureCells>(
      platform::PictureCells{kDigitStripName, kDigitStripWidth, kNumberGround, 256, 256, 256, {}});
  if (score <= 999) drawnumber(g, static_cast<int>(score), tint.red, tint.green, tint.blue);
  c.drawImage(sc.scratch, x, 15);
}

struct ControlHint {
  std::string_view control;
  const char* hint;
};
constexpr ControlHint kHints[] = {
    {"SpeedButtonRound1", "Play a new game"},
    {"SpeedButtonRound2", "Exit"},
    {"SpeedButtonRound3", "Flip sides"},
    {"SpeedButtonRound4", "Load a saved game"},
    {"SpeedButtonRound5", "Save current game"},
    {"SpeedButtonRound6", "Suggest moves"},
    {"SpeedButtonRound7", "Undo last moves"},
    {"SpeedButtonRound8", "Change checkers"},
    {"SpeedButtonRound9", "Stop current game"},
    {"SpeedButtonRound10", "Finish current game"},
    {"SpeedButtonRound13", "Minimize"},
    {"SpeedButtonRound14", "Help page"},
    {"SpeedButtonRound15", "Settings page"},
    {"SpeedButtonRound16", "Backgammon main website"},
    {"SpeedButtonRound17", "Display last results"},
    {"SpeedButtonRound18", "Check for newer version"},
    {"SpeedButtonRound19", "Post your ratings"},
    {"SpeedButtonRound20", "Display time"},
    {"SpeedButtonRound21", "Game statistics"},
    {"cube", "Double the game stake"},
    {"Image325", "Black player name"},
    {"Image326", "White player name"},
    {"Image328", "Match score"},
};

const char* counthint(const TBoard& b, int side, const char* bar, const char* off,
                      const char* pips) {
  if (b.Bar[at(side)] > 0) return bar;
  if (b.Off[at(side)] > 0) return off;
  return pips;
}

}  // namespace

// ---- Numbers ----

void loaddigits(Table& g, const platform::Image& zece) {
  std::vector<std::uint8_t>& glyphs = g.scene.digitGlyphs;
  glyphs.assign(kDigitGlyphBytes, 0);
  for (int c = 0; c < kDigitStripWidth && c < zece.width; ++c)
    for (int r = 0; r < kDigitHeight && r < zece.height; ++r) {
      const std::uint32_t p = zece.at(c, r);
      std::uint8_t* px = &glyphs[at(c * kDigitHeight * 3 + r * 3)];
      px[0] = static_cast<std::uint8_t>(p);        // blue
      px[1] = static_cast<std::uint8_t>(p >> 8);   // green
      px[2] = static_cast<std::uint8_t>(p >> 16);  // red
    }
  resetScratch(g.scene);
}

void drawnumber(Table& g, int value, int red, int green, int blue) {
  if (value < 0 || value > 999) return;
  Scene& sc = g.scene;
  resetScratch(sc);
  platform::Image& img = sc.scratch;
  std::fill(img.pixels.begin(), img.pixels.end(), kNumberGround);
  auto cells = std::make_shared<platform::PictureCells>(platform::PictureCells{
      kDigitStripName, kDigitStripWidth, kNumberGround, red, green, blue, {}});
  img.madeOf = cells;
  if (sc.digitGlyphs.size() < kDigitGlyphBytes) return;  // no digit strip: ground only

  // Left edge of the units digit, by the number of digits.
  const int digits = value >= 100 ? 3 : value >= 10 ? 2 : 1;
  const int unitsX = digits == 1 ? 16 : digits == 2 ? 24 : 32;
  int rest = value;
  for (int i = 0; i < digits; ++i, rest /= 10) {
    const int digit = rest % 10;
    const int left = unitsX - kDigitWidth * i;
    cells->cells.push_back({digit * kDigitWidth, 0, kDigitWidth, kDigitHeight, left, 0});
    for (int c = 0; c < kDigitWidth; ++c)
      for (int r = 0; r < kDigitHeight; ++r) {
        const std::uint8_t* px =
            &sc.digitGlyphs[at((digit * kDigitWidth + c) * kDigitHeight * 3 + r * 3)];
        const int gb = px[0], gg = px[1], gr = px[2];
        if (gr == 0 && gg == 0 && gb == 0) continue;
        const auto channel = [](int glyph, int tint) {
          return static_cast<std::uint32_t>(glyph * tint / 256) & 0xFFu;
        };
        img.at(left + c, r) =
            0xFF000000u | channel(gr, red) << 16 | channel(gg, green) << 8 | channel(gb, blue);
      }
  }
}

// ---- Panels ----

void showcomputername(Table& g) {
  showname(g, g.scene.computerName, g.s.ComputerName, !g.s.HumanToMove);
}

void ovalalb(Table& g) {
  showname(g, g.scene.humanName, g.s.HumanName, g.s.HumanToMove != 0);
}

void showscore(Table& g) {
  const bool inMatch = g.s.match.InProgress != 0;
  const Tint tint = inMatch ? kScoreInMatch : kScoreNoMatch;
  redrawPanel(g, g.scene.score, [&](LayeredView& view) {
    Layer& l = restoreBottom(view, kScorePanelPicture);
    Canvas& c = l.bitmap();
    const Font f{"Arial", 16, true};
    c.drawText(centred(c, "-", f), 15, "-", f, inMatch ? kDashInMatch : kDashNoMatch, 4);
    drawscore(g, c, g.s.match.Score[ComputerSide], 11, tint);
    drawscore(g, c, g.s.match.Score[HumanSide], 91, tint);
    l.changed();
  });
}

void showcomputercount(Table& g) {
  showcount(g, g.scene.computerCount, ComputerSide);
}

void showhumancount(Table& g) {
  showcount(g, g.scene.humanCount, HumanSide);
}

// ---- Hints ----

void showhint(Table& g, const std::string& text) {
  TGameState& s = g.s;
  if (!s.settings.ShowInfo) return;
  s.HintText = text;
  if (LayeredView* v = g.scene.hint; v && v->layerCount() > 0) {
    v->beginUpdate();
    // The text goes on the view's own picture; the plain strip above it is made transparent
    // and covers the text again as it fades back in.
    Canvas& c = v->bitmap();
    c.assign(v->pictures(), kHintPicture);
    const Font f{"Arial", 10, true};
    c.drawText(centred(c, text, f) + 1, 1, text, f, kHintColour, 2);
    v->changed();
    v->layer(0).setAlpha(0);
    v->endUpdate();
    v->repaint();
  }
  s.HintFade = kHintFadeTicks;
}

void fadehint(Table& g) {
  TGameState& s = g.s;
  if (s.HintFade == 0) return;
  --s.HintFade;
  sethintalpha(g, static_cast<std::uint8_t>((kHintFadeTicks - s.HintFade) * 10));
}

void sethintalpha(Table& g, std::uint8_t alpha) {
  LayeredView* v = g.scene.hint;
  if (!v || v->layerCount() == 0) return;
  v->beginUpdate();
  v->layer(0).setAlpha(alpha);
  v->endUpdate();
  v->repaint();
}

const char* hintfor(const std::string& control, const TGameState& s) {
  if (control == "Image322")
    return counthint(s.board, ComputerSide, "Black player bar", "Black player borne off",
                     "Black player pips");
  if (control == "Image323")
    return counthint(s.board, HumanSide, "White player bar", "White player borne off",
                     "White player pips");
  for (const ControlHint& h : kHints)
    if (h.control == control) return h.hint;
  return nullptr;
}

void hoverhint(Table& g, const std::string& control) {
  TGameState& s = g.s;
  if (control == "Image1") {
    s.HintText.clear();
    return;
  }
  if (control == "Image321") {
    if (s.HintFade == 0) s.HintText.clear();
    return;
  }
  const char* hint = hintfor(control, s);
  if (!hint) return;
  // Entering a button shows its hint again; moving within a panel must not restart the fade.
  const bool button = control.starts_with("SpeedButtonRound");
  if (button || s.HintText != hint) showhint(g, hint);
}

}  // namespace qv
