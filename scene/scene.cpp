// The board scene: building the views, the checker sprites and the themes.
#include "scene/scene.h"

#include <algorithm>
#include <string>

#include "engine/board.h"
#include "scene/scene_internal.h"

namespace qv {

using platform::DrawMode;
using platform::Layer;
using platform::LayeredView;
using platform::RectF;
using namespace scene_detail;

namespace {

// Picture-list items that belong to no theme.
constexpr int kFarewellPicture = 50;
constexpr int kCountPanelPicture = 22;
constexpr int kCountGlossPicture = 23;
constexpr int kHintPicture = 24;
constexpr int kScorePanelPicture = 25;
constexpr int kScoreGlossPicture = 26;
constexpr int kNamePanelPicture = 38;

constexpr int kLabelWidth = 20;
constexpr int kLabelHeight = 14;
constexpr int kDotSize = 9;
constexpr std::uint32_t kLabelMarked = 0xFFB0B0B0u;
constexpr std::uint32_t kLabelUnmarked = 0xFF222222u;
constexpr int kBearOffPoint = 25;

// A layer showing a picture of the list at (0, 0) with its own size, in the given mode.
void addPictureLayer(LayeredView& v, int picture, DrawMode mode) {
  Layer& l = v.addLayer();
  l.setPicture(picture);
  l.setMode(mode);
  l.setAlpha(255);
  l.setLocation(RectF{0, 0, static_cast<double>(l.bitmap().width()),
                      static_cast<double>(l.bitmap().height())});
}

// A view whose layers are stacked pictures, each at (0, 0).
LayeredView* buildPanelView(Table& g, const char* name, int w, int h,
                            std::initializer_list<std::pair<int, DrawMode>> layers) {
  LayeredView& v = g.pf.createView(name, w, h, &g.scene.pictures);
  v.beginUpdate();
  for (const auto& [picture, mode] : layers) addPictureLayer(v, picture, mode);
  v.endUpdate();
  v.repaint();
  return &v;
}

// Top-left corner of the marker of a slot.
int markerX(int slot) {
  return slotX(slot) + 21;
}
int markerY(int slot) {
  return slot <= 12 ? 7 : 584;
}

// Gives the marker of a slot its look for the "Bar display" style and puts it in place, or off
// the view (parked) with the size it would have when shown.
void dressMarker(Table& g, int slot, bool marked, bool parked) {
  Layer& l = g.scene.board->layer(kFirstMarkerLayer - 1 + slot);
  const int style = g.s.settings.BarDisplay;
  const double x = parked ? -100 : markerX(slot);
  const double y = parked ? -100 : markerY(slot);
  int w = 0, h = 0;
  if (style == 2) {
    l.bitmap().setSize(kLabelWidth, kLabelHeight, 0);
    l.bitmap().drawText(0, 0, std::to_string(g.s.SlotPoint[at(slot)]),
                        platform::Font{"MS Sans Serif", 8, true},
                        marked ? kLabelMarked : kLabelUnmarked, 0);
    l.changed();
    w = kLabelWidth;
    h = kLabelHeight;
  } else {
    l.setPicture(markerDotPicture(g.s.settings.Board));
    if (style == 1 && (marked || parked)) w = h = kDotSize;
  }
  l.setMode(DrawMode::Blend);
  l.setAlpha(255);
  l.setLocation(RectF{x, y, x + w, y + h});
}

}  // namespace

// ---- Themes ----

int boardPicture(int board) {
  static constexpr int kBoards[] = {27, 28, 39};
  return kBoards[board >= 0 && board <= 2 ? board : 0];
}

int markerDotPicture(int board) {
  static constexpr int kDots[] = {21, 37, 40};
  return kDots[board >= 0 && board <= 2 ? board : 0];
}

int checkerPicture(int checkersType, int side) {
  static constexpr int kWhite[] = {29, 0, 47};
  static constexpr int kBlack[] = {30, 1, 48};
  const int t = checkersType >= 0 && checkersType <= 2 ? checkersType : 0;
  return side == HumanSide ? kWhite[t] : kBlack[t];
}

int diePicture(int side, int value) {
  return (side == HumanSide ? 9 : 3) + value - 1;
}

int cubeFacePicture(int board, int cubeValue) {
  static constexpr int kFace2[] = {15, 31, 41};  // the face 2; 4 .. 64 follow it
  const int first = kFace2[board >= 0 && board <= 2 ? board : 0];
  switch (cubeValue) {
    case 2:
      return first;
    case 4:
      return first + 1;
    case 8:
      return first + 2;
    case 16:
      return first + 3;
    case 32:
      return first + 4;
    case 1:
    case 64:
      return first + 5;
    default:
      return -1;
  }
}

// ---- Geometry and the sprite table ----

namespace scene_detail {

Point stackPlace(int slot, int stackPos) {
  const int s = std::clamp(stackPos, 1, 15);
  const int off = StackOffset[at(s)];
  return {slotX(slot), slot <= 12 ? TopRowY + off : BottomRowY - off};
}

Point barPlace(int side, int barPos) {
  const int step = BarStep * (barPos - 1);
  return {BarX, side == HumanSide ? TopRowY + step : BottomRowY - step};
}

void placeSprite(Layer& l, int x, int y) {
  l.setLocation(RectF{static_cast<double>(x), static_cast<double>(y),
                      static_cast<double>(x + CheckerSize), static_cast<double>(y + CheckerSize)});
}

void parkSprite(Layer& l) {
  placeSprite(l, -100, -100);
}

int findSprite(const Scene& sc, int side, int point, int stackPos) {
  for (int l = FirstSprite; l <= LastSprite; ++l) {
    const TCheckerSprite& e = sc.CheckerSprites[at(l)];
    if (e.Side == side && e.Point == point && e.StackPos == stackPos) return l;
  }
  return -1;
}

int findSideSprite(const Scene& sc, int side) {
  for (int l = FirstSprite; l <= LastSprite; ++l)
    if (sc.CheckerSprites[at(l)].Side == side) return l;
  return -1;
}

void liftSprite(Scene& sc, int l) {
  LayeredView& v = *sc.board;
  // Layers over the sprites (the question panel) stay over them.
  const int above = v.layerCount() - 1 - LastSprite;
  v.bringToFront(l);
  for (int i = 0; i < above; ++i) v.bringToFront(LastSprite);
  const TCheckerSprite e = sc.CheckerSprites[at(l)];
  for (int i = l; i < LastSprite; ++i) sc.CheckerSprites[at(i)] = sc.CheckerSprites[at(i + 1)];
  sc.CheckerSprites[LastSprite] = e;
}

}  // namespace scene_detail

// ---- Building ----

void buildscene(Table& g) {
  Scene& sc = g.scene;
  const TSettings& set = g.s.settings;

  sc.farewell = buildPanelView(g, "final", 431, 221, {{kFarewellPicture, DrawMode::Blend}});

  LayeredView& v = g.pf.createView("Image321", 758, 600, &sc.pictures);
  sc.board = &v;
  v.beginUpdate();
  v.bitmap().assign(sc.pictures, boardPicture(set.Board));
  for (int i = 0; i < 4; ++i) {
    Layer& die = v.addLayer();
    die.setPicture(i < 2 ? diePicture(ComputerSide, 1) : diePicture(HumanSide, 1));
    die.setMode(DrawMode::Blend);
    die.setAlpha(0);
  }
  placedice(g);

  Layer& cube = v.addLayer();
  cube.setPicture(cubeFacePicture(set.Board, 64));
  cube.setMode(DrawMode::Blend);
  cube.setAlpha(255);
  cube.setLocation(RectF{CubeX, CubeRowMiddle, CubeX + 48, CubeRowMiddle + 48});
  Scene* scene = &sc;
  cube.setMouseDown([scene](const platform::MouseEvent&) {
    if (scene->onCubePress) scene->onCubePress();
  });
  cube.setMouseMove([scene](const platform::MouseEvent&) {
    if (scene->onCubeMove) scene->onCubeMove();
  });

  for (int k = 1; k <= 24; ++k) {
    v.addLayer();
    dressMarker(g, k, false, true);
  }

  for (int l = FirstSprite; l <= LastSprite; ++l) {
    const int side = l < FirstSprite + 15 ? HumanSide : ComputerSide;
    Layer& c = v.addLayer();
    c.setPicture(checkerPicture(set.CheckersType, side));
    c.setMode(DrawMode::Blend);
    c.setAlpha(0);
    parkSprite(c);
    sc.CheckerSprites[at(l)] = TCheckerSprite{static_cast<std::uint8_t>(side), 0, 0};
  }
  v.endUpdate();
  v.repaint();

  sc.computerCount = buildPanelView(
      g, "Image322", 69, 54,
      {{kCountPanelPicture, DrawMode::Opaque}, {kCountGlossPicture, DrawMode::Blend}});
  sc.humanCount = buildPanelView(
      g, "Image323", 69, 54,
      {{kCountPanelPicture, DrawMode::Opaque}, {kCountGlossPicture, DrawMode::Blend}});
  sc.hint = buildPanelView(g, "Image324", 281, 19, {{kHintPicture, DrawMode::Blend}});
  sc.computerName = buildPanelView(g, "Image325", 217, 54, {{kNamePanelPicture, DrawMode::Opaque}});
  sc.humanName = buildPanelView(g, "Image326", 217, 54, {{kNamePanelPicture, DrawMode::Opaque}});
  sc.score = buildPanelView(
      g, "Image328", 149, 54,
      {{kScorePanelPicture, DrawMode::Opaque}, {kScoreGlossPicture, DrawMode::Blend}});
}

void applytheme(Table& g) {
  Scene& sc = g.scene;
  LayeredView& v = *sc.board;
  const TSettings& set = g.s.settings;
  v.beginUpdate();
  v.bitmap().assign(sc.pictures, boardPicture(set.Board));
  const int face = cubeFacePicture(set.Board, g.s.cube.Value);
  if (face >= 0) {
    v.layer(kCubeLayer).setPicture(face);
    v.layer(kCubeLayer).setMode(DrawMode::Blend);
  }
  for (int l = FirstSprite; l <= LastSprite; ++l)
    v.layer(l).setPicture(checkerPicture(set.CheckersType, sc.CheckerSprites[at(l)].Side));
  v.endUpdate();
  v.repaint();
  g.pf.loop().processMessages();
}

void showmarks(Table& g) {
  TGameState& s = g.s;
  if (s.settings.BarDisplay == s.ShownStyle && s.Marks == s.ShownMarks) return;
  s.ShownStyle = s.settings.BarDisplay;
  s.ShownMarks = s.Marks;
  LayeredView& v = *g.scene.board;
  v.beginUpdate();
  for (int k = 1; k <= 24; ++k) dressMarker(g, k, s.Marks[at(k)] != 0, false);
  v.endUpdate();
  v.repaint();
}

// ---- Placing checkers without a flight ----

namespace {
// Opens the board's update bracket and lifts the first sprite of side to the top, for a checker
// placed without a flight. False (bracket closed, SceneBusy clear) when the side has none.
bool liftforplacing(Table& g, int side) {
  Scene& sc = g.scene;
  sc.board->beginUpdate();
  const int l = findSideSprite(sc, side);
  if (l < 0) {
    sc.board->endUpdate();
    g.s.SceneBusy = 0;
    return false;
  }
  liftSprite(sc, l);
  return true;
}
}  // namespace

void placechecker(Table& g, int slot, int side) {
  Scene& sc = g.scene;
  TBoard& b = g.s.board;
  LayeredView& v = *sc.board;
  const int p = g.s.SlotPoint[at(slot)];
  if (!liftforplacing(g, side)) return;
  b.PointCount[at(p)]++;
  b.PointOwner[at(p)] = static_cast<std::uint8_t>(side);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  e.Point = static_cast<std::uint8_t>(p);
  e.StackPos = b.PointCount[at(p)];
  const Point place = stackPlace(slot, e.StackPos);
  placeSprite(v.layer(LastSprite), place.x, place.y);
  v.endUpdate();
  v.repaint();
}

void placeonbar(Table& g, int side) {
  Scene& sc = g.scene;
  TBoard& b = g.s.board;
  LayeredView& v = *sc.board;
  if (!liftforplacing(g, side)) return;
  const Point place = barPlace(side, b.Bar[at(side)] + 1);
  placeSprite(v.layer(LastSprite), place.x, place.y);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  e.Point = 0;
  b.Bar[at(side)]++;
  e.StackPos = b.Bar[at(side)];
  v.endUpdate();
  v.repaint();
  g.pf.loop().processMessages();
}

void placeoff(Table& g, int side) {
  Scene& sc = g.scene;
  TBoard& b = g.s.board;
  LayeredView& v = *sc.board;
  g.s.SceneBusy = 1;
  if (!liftforplacing(g, side)) return;
  parkSprite(v.layer(LastSprite));
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  e.Point = kBearOffPoint;
  b.Off[at(side)]++;
  e.StackPos = b.Off[at(side)];
  v.endUpdate();
  v.repaint();
  g.s.SceneBusy = 0;
}

// ---- Moves with a flight ----

void flytobar(Table& g, int slot) {
  if (slot < 1 || slot > 24) return;
  Scene& sc = g.scene;
  TBoard& b = g.s.board;
  LayeredView& v = *sc.board;
  const int p = g.s.SlotPoint[at(slot)];
  if (b.PointCount[at(p)] != 1) return;
  const int owner = b.PointOwner[at(p)];
  g.s.SceneBusy = 1;
  const int l = findSprite(sc, owner, p, 1);
  if (l < 0) {
    g.s.SceneBusy = 0;
    return;
  }
  const Point target = barPlace(owner, b.Bar[at(owner)] + 1);
  v.beginUpdate();
  liftSprite(sc, l);
  Layer& sprite = v.layer(LastSprite);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  b.PointCount[at(p)]--;
  e.Point = 0;
  b.Bar[at(owner)]++;
  e.StackPos = b.Bar[at(owner)];
  sprite.setAlpha(128);
  v.endUpdate();
  v.repaint();

  auto& loop = g.pf.loop();
  loop.delay(30);
  v.beginUpdate();
  placeSprite(sprite, target.x, target.y);
  v.endUpdate();
  v.repaint();
  loop.delay(30);
  v.beginUpdate();
  sprite.setAlpha(255);
  v.endUpdate();
  v.repaint();
  g.s.SceneBusy = 0;
}

namespace {
// Plans the flight of the lifted checker from one place to another.
void planpath(Table& g, Point from, Point to) {
  TFlight& f = g.scene.Flight;
  f.FromX = from.x;
  f.FromY = from.y;
  f.ToX = to.x;
  f.ToY = to.y;
  planflight(g);
}
}  // namespace

void flymove(Table& g, int fromSlot, int toSlot) {
  if (fromSlot < 1 || fromSlot > 24 || toSlot < 1 || toSlot > 24) return;
  Scene& sc = g.scene;
  TGameState& s = g.s;
  TBoard& b = s.board;
  LayeredView& v = *sc.board;
  const int pa = s.SlotPoint[at(fromSlot)];
  const int pb = s.SlotPoint[at(toSlot)];
  sc.Flight.Frame = 0;
  if (b.PointCount[at(pa)] == 0) return;
  s.SceneBusy = 1;
  const int mover = b.PointOwner[at(pa)];
  const bool opposing = b.PointOwner[at(pb)] != mover;
  if (opposing && b.PointCount[at(pb)] >= 2) {
    s.SceneBusy = 0;
    return;
  }
  if (opposing && b.PointCount[at(pb)] == 1) {
    flytobar(g, toSlot);
    s.SceneBusy = 1;
  }
  const int l = findSprite(sc, mover, pa, b.PointCount[at(pa)]);
  if (l < 0) {
    s.SceneBusy = 0;
    return;
  }
  planpath(g, stackPlace(fromSlot, b.PointCount[at(pa)]),
           stackPlace(toSlot, b.PointCount[at(pb)] + 1));

  v.beginUpdate();
  liftSprite(sc, l);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  b.PointCount[at(pa)]--;
  e.Point = static_cast<std::uint8_t>(pb);
  b.PointCount[at(pb)]++;
  b.PointOwner[at(pb)] = static_cast<std::uint8_t>(mover);
  e.StackPos = b.PointCount[at(pb)];
  v.layer(LastSprite).setAlpha(128);
  v.endUpdate();
  v.repaint();
  s.SceneBusy = 0;
  s.InFlight = 1;
}

void flyenter(Table& g, int toSlot, int side) {
  Scene& sc = g.scene;
  TGameState& s = g.s;
  TBoard& b = s.board;
  LayeredView& v = *sc.board;
  sc.Flight.Frame = 0;
  if (toSlot < 1 || toSlot > 24) return;
  const int pb = s.SlotPoint[at(toSlot)];
  if (b.Bar[at(side)] == 0) return;
  const bool opposing = b.PointOwner[at(pb)] != side;
  if (opposing && b.PointCount[at(pb)] >= 2) return;
  s.SceneBusy = 1;
  if (opposing && b.PointCount[at(pb)] == 1) {
    flytobar(g, toSlot);
    s.SceneBusy = 1;
  }
  const int l = findSprite(sc, side, 0, b.Bar[at(side)]);
  if (l < 0) {
    s.SceneBusy = 0;
    return;
  }
  planpath(g, barPlace(side, b.Bar[at(side)]), stackPlace(toSlot, b.PointCount[at(pb)] + 1));

  v.beginUpdate();
  liftSprite(sc, l);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  b.PointCount[at(pb)]++;
  b.PointOwner[at(pb)] = static_cast<std::uint8_t>(side);
  e.Point = static_cast<std::uint8_t>(pb);
  e.StackPos = b.PointCount[at(pb)];
  b.Bar[at(side)]--;
  v.layer(LastSprite).setAlpha(128);
  v.endUpdate();
  v.repaint();
  s.SceneBusy = 0;
  s.InFlight = 1;
}

void flyoff(Table& g, int slot) {
  Scene& sc = g.scene;
  TGameState& s = g.s;
  TBoard& b = s.board;
  LayeredView& v = *sc.board;
  if (slot < 1 || slot > 24) return;
  s.SceneBusy = 1;
  sc.Flight.Frame = 0;
  s.FadeOut = 1;
  const int p = s.SlotPoint[at(slot)];
  const int owner = b.PointOwner[at(p)];
  const int l = b.PointCount[at(p)] > 0 ? findSprite(sc, owner, p, b.PointCount[at(p)]) : -1;
  if (l < 0) {
    // No checker to bear off: leave no fading behind for the next flight either.
    s.FadeOut = 0;
    s.SceneBusy = 0;
    return;
  }
  const Point from = stackPlace(slot, b.PointCount[at(p)]);
  sc.Flight.FromX = from.x;
  sc.Flight.FromY = from.y;
  planfadeoff(g);

  v.beginUpdate();
  liftSprite(sc, l);
  TCheckerSprite& e = sc.CheckerSprites[LastSprite];
  b.PointCount[at(p)]--;
  e.Point = kBearOffPoint;
  b.Off[at(owner)]++;
  e.StackPos = b.Off[at(owner)];
  v.endUpdate();
  v.repaint();
  s.SceneBusy = 0;
  s.InFlight = 1;
}

// ---- Checking ----

std::string spriteTableProblem(const Table& g) {
  const Scene& sc = g.scene;
  const TBoard& b = g.s.board;
  if (!sc.board) return "no board view";
  const LayeredView& v = *sc.board;
  if (v.layerCount() < LastSprite + 1) return "too few layers";

  // Table order is layer order: every sprite layer shows a checker of its entry's side.
  std::array<int, 2> perSide{0, 0};
  for (int l = FirstSprite; l <= LastSprite; ++l) {
    const TCheckerSprite& e = sc.CheckerSprites[at(l)];
    if (e.Side > 1) return "entry " + std::to_string(l) + " has no side";
    perSide[at(e.Side)]++;
    const int pic = v.layer(l).picture();
    bool matches = false;
    for (int type = 0; type <= 2; ++type) matches = matches || pic == checkerPicture(type, e.Side);
    if (!matches)
      return "layer " + std::to_string(l) + " shows picture " + std::to_string(pic) +
             " but its entry is side " + std::to_string(e.Side);
  }
  if (perSide[0] != 15 || perSide[1] != 15) return "sprites are not 15 a side";

  // Every layer stands where its entry says, except the top one while it flies or blinks.
  const bool topMoving = g.s.InFlight || g.s.SceneBusy;
  for (int l = FirstSprite; l <= LastSprite; ++l) {
    if (l == LastSprite && topMoving) continue;
    const TCheckerSprite& e = sc.CheckerSprites[at(l)];
    RectF want{-100, -100, -49, -49};
    if (e.Point >= 1 && e.Point <= 24) {
      const Point p = stackPlace(g.s.SlotPoint[e.Point], e.StackPos);
      want = RectF{static_cast<double>(p.x), static_cast<double>(p.y),
                   static_cast<double>(p.x + CheckerSize), static_cast<double>(p.y + CheckerSize)};
    } else if (e.Point == 0 && e.StackPos > 0) {
      const Point p = barPlace(e.Side, e.StackPos);
      want = RectF{static_cast<double>(p.x), static_cast<double>(p.y),
                   static_cast<double>(p.x + CheckerSize), static_cast<double>(p.y + CheckerSize)};
    }
    if (!(v.layer(l).location() == want))
      return "layer " + std::to_string(l) + " does not stand where its entry puts it";
  }
  for (int side : {HumanSide, ComputerSide})
    if (checkerTotal(b, side) != 15)
      return "side " + std::to_string(side) + " has " + std::to_string(checkerTotal(b, side)) +
             " checkers";

  // Entries standing at place `point` (of `side` only, for the bar and borne-off) must be n,
  // all of `side`, with stack positions 1..n.
  auto check = [&](int side, int point, int n, bool anySide) -> std::string {
    const std::string where = point == 0               ? "bar of side " + std::to_string(side)
                              : point == kBearOffPoint ? "off of side " + std::to_string(side)
                                                       : "point " + std::to_string(point);
    std::array<int, 16> seen{};
    int count = 0;
    for (int l = FirstSprite; l <= LastSprite; ++l) {
      const TCheckerSprite& e = sc.CheckerSprites[at(l)];
      if (e.Point != point || (!anySide && e.Side != side)) continue;
      ++count;
      if (e.Side != side) return where + ": a sprite of the other side";
      if (e.StackPos < 1 || e.StackPos > n || seen[at(e.StackPos)]++)
        return where + ": stack position " + std::to_string(e.StackPos) + " out of 1.." +
               std::to_string(n) + " or repeated";
    }
    if (count != n)
      return where + ": " + std::to_string(count) + " sprites for " + std::to_string(n) +
             " checkers";
    return "";
  };
  for (int p = 1; p <= 24; ++p) {
    std::string why = check(b.PointOwner[at(p)], p, b.PointCount[at(p)], true);
    if (!why.empty()) return why;
  }
  for (int side : {HumanSide, ComputerSide}) {
    std::string why = check(side, 0, b.Bar[at(side)], false);
    if (why.empty()) why = check(side, kBearOffPoint, b.Off[at(side)], false);
    if (!why.empty()) return why;
  }
  return "";
}

}  // namespace qv
