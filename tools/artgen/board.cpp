// The three board themes: board pictures, cube faces and point-marker dots.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "art.h"
#include "assets/catalog.h"
#include "geometry.h"

namespace artgen {

namespace {

using namespace geo;

// A material for one piece of the board, from a seed and the piece's width across its grain.
using MaterialFor = std::function<Material(std::uint32_t seed, double across)>;

struct Theme {
  const char* name;
  MaterialFor rail;              // frame pieces with the grain along x
  MaterialFor stile;             // frame pieces and the bar, grain along y
  MaterialFor surface;           // the playing surface of one half
  MaterialFor pointA, pointB;    // the points of one half (one piece per point)
  QColor edgeA, edgeB;           // outline of the points
  QColor frameLight, frameDark;  // bevel light and shade of the frame
  QColor trayFloor;
  QColor knobLight, knobDark;
  QColor dotCore, dotRim;
  QColor cubeFace, cubeInk, cubeEdge;
  int listBoard, listCube, listDot;
};

MaterialFor brushedAlong(QColor c, double streaks, bool alongY) {
  return [=](std::uint32_t seed, double) {
    Material m = brushed(c, streaks, seed);
    return alongY ? rotated(m) : m;
  };
}

MaterialFor feltOf(QColor c, double grain) {
  return [=](std::uint32_t seed, double) { return felt(c, grain, seed); };
}

MaterialFor woodOf(QColor light, QColor dark, double rings, double figure, double plank,
                   bool alongY) {
  return [=](std::uint32_t seed, double across) {
    Material m = wood({light, dark, rings, figure, plank, across / 2, seed});
    return alongY ? rotated(m) : m;
  };
}

std::vector<Theme> themes() {
  std::vector<Theme> t;
  {
    Theme b{};
    b.name = "blue";
    b.rail = brushedAlong(QColor(24, 40, 98), 0.10, false);
    b.stile = brushedAlong(QColor(24, 40, 98), 0.10, true);
    b.surface = feltOf(QColor(12, 22, 62), 0.10);
    b.pointA = feltOf(QColor(178, 194, 232), 0.05);
    b.pointB = feltOf(QColor(38, 78, 176), 0.08);
    b.edgeA = QColor(70, 90, 150);
    b.edgeB = QColor(12, 28, 80);
    b.frameLight = QColor(120, 150, 230);
    b.frameDark = QColor(2, 6, 24);
    b.trayFloor = QColor(8, 14, 42);
    b.knobLight = QColor(230, 236, 250);
    b.knobDark = QColor(70, 86, 130);
    b.dotCore = QColor(210, 240, 255);
    b.dotRim = QColor(40, 140, 255);
    b.cubeFace = QColor(236, 240, 250);
    b.cubeInk = QColor(18, 40, 120);
    b.cubeEdge = QColor(150, 165, 205);
    b.listBoard = 27;
    b.listCube = 15;
    b.listDot = 21;
    t.push_back(b);
  }
  {
    Theme g{};
    g.name = "grey";
    g.rail = brushedAlong(QColor(78, 82, 92), 0.12, false);
    g.stile = brushedAlong(QColor(78, 82, 92), 0.12, true);
    g.surface = feltOf(QColor(52, 56, 66), 0.10);
    g.pointA = feltOf(QColor(204, 206, 212), 0.05);
    g.pointB = feltOf(QColor(104, 116, 138), 0.07);
    g.edgeA = QColor(110, 112, 120);
    g.edgeB = QColor(40, 46, 58);
    g.frameLight = QColor(190, 196, 210);
    g.frameDark = QColor(14, 15, 20);
    g.trayFloor = QColor(36, 38, 46);
    g.knobLight = QColor(245, 245, 248);
    g.knobDark = QColor(90, 94, 104);
    g.dotCore = QColor(255, 255, 255);
    g.dotRim = QColor(150, 170, 200);
    g.cubeFace = QColor(226, 228, 232);
    g.cubeInk = QColor(34, 38, 48);
    g.cubeEdge = QColor(150, 152, 160);
    g.listBoard = 28;
    g.listCube = 31;
    g.listDot = 37;
    t.push_back(g);
  }
  {
    Theme w{};
    w.name = "wood";
    // A walnut frame, a maple field glued from two planks a half, cherry and walnut points.
    w.rail = woodOf(QColor(118, 64, 34), QColor(58, 27, 12), 0.09, 0.8, 0, false);
    w.stile = woodOf(QColor(118, 64, 34), QColor(58, 27, 12), 0.09, 0.8, 0, true);
    w.surface = woodOf(QColor(232, 200, 150), QColor(196, 150, 92), 0.075, 1.0, 158, true);
    w.pointA = woodOf(QColor(168, 82, 44), QColor(112, 46, 22), 0.11, 0.6, 53, true);
    w.pointB = woodOf(QColor(82, 46, 24), QColor(40, 20, 9), 0.11, 0.6, 53, true);
    w.edgeA = QColor(70, 26, 10);
    w.edgeB = QColor(26, 10, 4);
    w.frameLight = QColor(220, 160, 110);
    w.frameDark = QColor(26, 10, 4);
    w.trayFloor = QColor(70, 34, 16);
    w.knobLight = QColor(255, 232, 160);
    w.knobDark = QColor(130, 84, 20);
    w.dotCore = QColor(255, 246, 200);
    w.dotRim = QColor(240, 150, 30);
    w.cubeFace = QColor(244, 232, 204);
    w.cubeInk = QColor(92, 38, 14);
    w.cubeEdge = QColor(190, 160, 110);
    w.listBoard = 39;
    w.listCube = 41;
    w.listDot = 40;
    t.push_back(w);
  }
  return t;
}

QPainterPath rectPath(const QRectF& r) {
  QPainterPath p;
  p.addRect(r);
  return p;
}

// The sloped walls around a sunken rectangle, `w` wide, lit from the top left.
void recessWalls(QPainter& p, const QRectF& r, double w, const QColor& light, const QColor& dark) {
  const QRectF o = r.adjusted(-w, -w, w, w);
  p.fillPath(polygon({o.topLeft(), o.topRight(), r.topRight(), r.topLeft()}), dark);
  p.fillPath(polygon({o.topLeft(), r.topLeft(), r.bottomLeft(), o.bottomLeft()}),
             mix(dark, light, 0.2));
  p.fillPath(polygon({o.bottomLeft(), r.bottomLeft(), r.bottomRight(), o.bottomRight()}), light);
  p.fillPath(polygon({o.topRight(), o.bottomRight(), r.bottomRight(), r.topRight()}),
             mix(dark, light, 0.75));
}

void drawPoint(QPainter& p, double left, bool top, const QImage& material, const QColor& edge,
               QPointF origin) {
  const double baseY = top ? kSurfaceY0 : kSurfaceY1;
  const double tipY = top ? kSurfaceY0 + kPointLength : kSurfaceY1 - kPointLength;
  const double l = left + 1.0, r = left + kChecker - 1.0, mid = left + kChecker / 2.0;
  QPainterPath tri = polygon({{l, baseY}, {r, baseY}, {mid, tipY}});
  dropShadow(p, tri, QPointF(1.5, top ? 2.0 : -0.5), 2.5, QColor(0, 0, 0, 70));
  fillWithImage(p, tri, material, origin);
  // Light falls on the base end; the tip is a little darker; a faint ridge runs down the middle.
  QLinearGradient along(QPointF(mid, baseY), QPointF(mid, tipY));
  along.setColorAt(0, QColor(255, 255, 255, 34));
  along.setColorAt(0.55, QColor(255, 255, 255, 0));
  along.setColorAt(1, QColor(0, 0, 0, 46));
  p.fillPath(tri, along);
  QLinearGradient across(QPointF(l, 0), QPointF(r, 0));
  across.setColorAt(0, QColor(0, 0, 0, 30));
  across.setColorAt(0.48, QColor(255, 255, 255, 22));
  across.setColorAt(0.52, QColor(0, 0, 0, 0));
  across.setColorAt(1, QColor(0, 0, 0, 40));
  p.fillPath(tri, across);
  p.strokePath(tri, QPen(withAlpha(edge, 200), 0.9));
}

QImage drawBoard(const Theme& t) {
  QImage board = canvas(kBoardW, kBoardH, Qt::black);
  QPainter p(&board);
  prepare(p);
  // The frame: two rails and two stiles mitred at the corners, the bar between the rails.
  const double W = kBoardW, H = kBoardH;
  const double x0 = kLeftX0, x1 = kRightX1, y0 = kSurfaceY0, y1 = kSurfaceY1;
  auto piece = [](const MaterialFor& m, std::uint32_t seed, int w, int h, double across) {
    return renderMaterial(w, h, m(seed, across));
  };
  p.setRenderHint(QPainter::Antialiasing, false);
  fillWithImage(p, rectPath(QRectF(0, 0, x0, H)), piece(t.stile, 101, kLeftX0, kBoardH, x0));
  fillWithImage(p, rectPath(QRectF(x1, 0, W - x1, H)),
                piece(t.stile, 102, kBoardW - kRightX1, kBoardH, W - x1), QPointF(x1, 0));
  fillWithImage(
      p, rectPath(QRectF(kLeftX1, y0, kRightX0 - kLeftX1, y1 - y0)),
      piece(t.stile, 103, kRightX0 - kLeftX1, kSurfaceY1 - kSurfaceY0, kRightX0 - kLeftX1),
      QPointF(kLeftX1, y0));
  p.setRenderHint(QPainter::Antialiasing, true);
  fillWithImage(p, polygon({{0, 0}, {W, 0}, {x1, y0}, {x0, y0}}),
                piece(t.rail, 104, kBoardW, kSurfaceY0, y0));
  fillWithImage(p, polygon({{0, H}, {W, H}, {x1, y1}, {x0, y1}}),
                piece(t.rail, 105, kBoardW, kBoardH - kSurfaceY1, H - y1), QPointF(0, y1));
  // Mitre joints and the joints of the bar show as fine dark lines.
  const QPen joint(withAlpha(t.frameDark, 150), 0.8);
  p.setPen(joint);
  p.drawLine(QPointF(0, 0), QPointF(x0, y0));
  p.drawLine(QPointF(W, 0), QPointF(x1, y0));
  p.drawLine(QPointF(0, H), QPointF(x0, y1));
  p.drawLine(QPointF(W, H), QPointF(x1, y1));
  p.drawLine(QPointF(kLeftX1, y0), QPointF(kRightX0, y0));
  p.drawLine(QPointF(kLeftX1, y1), QPointF(kRightX0, y1));

  // The outer edge: rounded over, light on top and left, dark below and right.
  for (int i = 0; i < 4; ++i) {
    const double a = 1.0 - i / 4.0;
    QPainterPath edge;
    edge.addRect(QRectF(0.5 + i, 0.5 + i, W - 1 - 2 * i, H - 1 - 2 * i));
    bevelStroke(p, edge, 1.0, withAlpha(t.frameLight, static_cast<int>(150 * a)),
                withAlpha(t.frameDark, static_cast<int>(200 * a)), true);
  }
  p.strokePath(rectPath(QRectF(0.5, 0.5, W - 1, H - 1)), QPen(withAlpha(t.frameDark, 230), 1.0));

  // The bar: a raised spine with rounded edges and a knob in the middle.
  {
    const QRectF bar(kLeftX1 + 4, y0 - 4, (kRightX0 - kLeftX1) - 8, (y1 - y0) + 8);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, withAlpha(t.frameLight, 70));
    g.setColorAt(0.08, withAlpha(t.frameLight, 16));
    g.setColorAt(0.12, QColor(0, 0, 0, 0));
    g.setColorAt(0.88, QColor(0, 0, 0, 0));
    g.setColorAt(0.93, withAlpha(t.frameDark, 50));
    g.setColorAt(1, withAlpha(t.frameDark, 120));
    p.fillRect(bar, g);
  }

  // Bear-off trays in the side stiles.
  const QImage trayFloor = piece(t.surface, 300, 15, 240, 15);
  for (double tx : {8.0, W - 23.0}) {
    for (int half = 0; half < 2; ++half) {
      const QRectF tray(tx, half == 0 ? 44 : 316, 15, 240);
      QPainterPath path;
      path.addRoundedRect(tray, 7, 7);
      p.fillPath(path, t.trayFloor);
      fillWithImage(p, path, trayFloor, tray.topLeft());
      p.fillPath(path, QColor(0, 0, 0, 60));
      innerShadow(p, path, QPointF(1.5, 2.5), 3.0, QColor(0, 0, 0, 200));
      bevelStroke(p, path.translated(0.3, 0.3), 1.0, withAlpha(t.frameLight, 140),
                  withAlpha(t.frameDark, 200), false);
    }
  }

  // The playing surfaces with their points.
  for (int half = 0; half < 2; ++half) {
    const QRectF s(half == 0 ? kLeftX0 : kRightX0, y0, kLeftX1 - kLeftX0, y1 - y0);
    const int sw = kLeftX1 - kLeftX0, sh = kSurfaceY1 - kSurfaceY0;
    const auto seed = static_cast<std::uint32_t>(200 + 10 * half);
    fillWithImage(p, rectPath(s), piece(t.surface, seed, sw, sh, sw), s.topLeft());
    // Lit from above the middle; darker towards the corners.
    QRadialGradient light(s.center() + QPointF(0, -60), s.height() * 0.75);
    light.setColorAt(0, QColor(255, 255, 255, 20));
    light.setColorAt(0.6, QColor(255, 255, 255, 0));
    light.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(s, light);
    const QImage pointA = piece(t.pointA, seed + 1, sw, sh, kChecker);
    const QImage pointB = piece(t.pointB, seed + 2, sw, sh, kChecker);
    for (int c = 0; c < 6; ++c) {
      const int column = half * 6 + c;
      const double left = kSlotX[static_cast<std::size_t>(column)];
      const bool topIsA = column % 2 == 0;
      // Each point is cut from its own piece: the top and bottom ones from different places.
      drawPoint(p, left, true, topIsA ? pointA : pointB, topIsA ? t.edgeA : t.edgeB, s.topLeft());
      drawPoint(p, left, false, topIsA ? pointB : pointA, topIsA ? t.edgeB : t.edgeA,
                s.topLeft() + QPointF(0, -260));
    }
    // The frame's shadow on the surface, then the sloped walls of the frame.
    innerShadow(p, rectPath(s), QPointF(2, 3), 5, QColor(0, 0, 0, 170));
    recessWalls(p, s, 3.5, withAlpha(t.frameLight, 190), withAlpha(t.frameDark, 215));
  }

  // The knob in the middle of the bar.
  {
    const QPointF c((kLeftX1 + kRightX0) / 2.0, H / 2.0);
    QPainterPath knob;
    knob.addEllipse(c, 6.5, 6.5);
    dropShadow(p, knob, QPointF(1.2, 1.8), 2.0, QColor(0, 0, 0, 170));
    QRadialGradient g(c + QPointF(-2.2, -2.6), 9);
    g.setColorAt(0, t.knobLight);
    g.setColorAt(0.55, mix(t.knobLight, t.knobDark, 0.55));
    g.setColorAt(1, t.knobDark);
    p.fillPath(knob, g);
    p.strokePath(knob, QPen(withAlpha(t.frameDark, 180), 0.8));
    QPainterPath inner;
    inner.addEllipse(c, 3.0, 3.0);
    bevelStroke(p, inner, 0.9, withAlpha(t.knobLight, 200), withAlpha(t.knobDark, 220), false);
  }
  p.end();
  return board.convertToFormat(QImage::Format_RGB32);
}

QImage drawCube(const Theme& t, const QImage& board, int value) {
  // The corners show the bar under the cube at its middle place.
  QImage img = board.copy(kCubeX * scale(), kCubeY * scale(), kCube * scale(), kCube * scale())
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  prepare(p);
  const QRectF face(1.5, 1.0, 43.5, 43.5);
  QPainterPath body;
  body.addRoundedRect(face, 7, 7);
  dropShadow(p, body, QPointF(1.6, 2.2), 2.2, QColor(0, 0, 0, 190));
  QLinearGradient g(face.topLeft(), face.bottomRight());
  g.setColorAt(0, shade(t.cubeFace, 1.08));
  g.setColorAt(0.6, t.cubeFace);
  g.setColorAt(1, shade(t.cubeFace, 0.78));
  p.fillPath(body, g);
  // A rounded rim: bright on the upper left, shaded on the lower right.
  QPainterPath rim;
  rim.addRoundedRect(face.adjusted(1.2, 1.2, -1.2, -1.2), 6, 6);
  bevelStroke(p, rim, 2.0, QColor(255, 255, 255, 210), withAlpha(shade(t.cubeEdge, 0.7), 200),
              true);
  QPainterPath plate;
  plate.addRoundedRect(face.adjusted(5, 5, -5, -5), 4, 4);
  p.fillPath(plate, withAlpha(shade(t.cubeFace, 0.96), 255));
  bevelStroke(p, plate, 1.0, QColor(255, 255, 255, 200), withAlpha(t.cubeEdge, 200), false);
  p.strokePath(body, QPen(withAlpha(shade(t.cubeEdge, 0.45), 230), 1.0));
  // The value, engraved: ink with a light lower edge.
  const QString text = QString::number(value);
  const QFont f = sansFont(value >= 10 ? 21 : 25, true);
  const QPainterPath glyphs = textPath(text, f, face.center() + QPointF(0, 0.3));
  p.fillPath(glyphs.translated(0.6, 0.9), QColor(255, 255, 255, 200));
  QLinearGradient ink(face.topLeft(), face.bottomLeft());
  ink.setColorAt(0, shade(t.cubeInk, 1.35));
  ink.setColorAt(1, shade(t.cubeInk, 0.7));
  p.fillPath(glyphs, ink);
  p.end();
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage drawDot(const Theme& t) {
  QImage img = canvas(9, 9);
  QPainter p(&img);
  prepare(p);
  const QPointF c(4.5, 4.5);
  QPainterPath dot;
  dot.addEllipse(c, 4.1, 4.1);
  QRadialGradient g(c + QPointF(-1.0, -1.2), 4.6);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(0.3, t.dotCore);
  g.setColorAt(0.75, t.dotRim);
  g.setColorAt(1, shade(t.dotRim, 0.45));
  p.fillPath(dot, g);
  p.strokePath(dot, QPen(withAlpha(shade(t.dotRim, 0.3), 200), 0.7));
  p.end();
  return img;
}

}  // namespace

void drawBoardsAndThemes(PictureSet& out) {
  using qv::assets::listFileName;
  static const int kValues[6] = {2, 4, 8, 16, 32, 64};
  for (const Theme& t : themes()) {
    const QImage board = drawBoard(t);
    out[listFileName(t.listBoard)] = board;
    for (int i = 0; i < 6; ++i) out[listFileName(t.listCube + i)] = drawCube(t, board, kValues[i]);
    out[listFileName(t.listDot)] = drawDot(t);
  }
}

}  // namespace artgen
