// Checkers (flat, bevelled, marble; white and black) and dice (black and white, 1 to 6).
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "assets/catalog.h"

namespace artgen {

namespace {

struct CheckerColours {
  QColor base, edge, ring, light, dark;
};

CheckerColours checkerColours(bool black) {
  if (black) {
    return {QColor(40, 42, 52), QColor(2, 2, 6), QColor(120, 128, 150), QColor(120, 126, 146),
            QColor(6, 6, 10)};
  }
  return {QColor(240, 236, 226), QColor(118, 112, 100), QColor(255, 255, 255),
          QColor(255, 255, 255), QColor(170, 162, 146)};
}

QPainterPath disc(QPointF c, double r) {
  QPainterPath p;
  p.addEllipse(c, r, r);
  return p;
}

// A gradient across a disc, `from` on the upper left and `to` on the lower right.
QLinearGradient diagonal(QPointF c, double r, const QColor& from, const QColor& to) {
  QLinearGradient g(c + QPointF(-r * 0.7, -r * 0.75), c + QPointF(r * 0.7, r * 0.75));
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  return g;
}

void checkerSimple(QPainter& p, QPointF c, double R, bool black) {
  const CheckerColours k = checkerColours(black);
  p.fillPath(disc(c, R),
             diagonal(c, R, shade(k.base, black ? 1.25 : 1.03), shade(k.base, black ? 0.8 : 0.9)));
  // A printed ring near the edge and a soft sheen: flat, but finished.
  p.strokePath(disc(c, R - 4.2), QPen(withAlpha(k.ring, black ? 90 : 150), 1.1));
  p.strokePath(disc(c, R - 5.4), QPen(withAlpha(k.dark, black ? 120 : 70), 0.8));
  QRadialGradient sheen(c + QPointF(-R * 0.35, -R * 0.45), R * 0.9);
  sheen.setColorAt(0, QColor(255, 255, 255, black ? 38 : 60));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(disc(c, R), sheen);
  p.strokePath(disc(c, R - 0.5), QPen(withAlpha(k.edge, 230), 1.0));
}

void checkerBevel(QPainter& p, QPointF c, double R, bool black) {
  const CheckerColours k = checkerColours(black);
  // The raised rim: its outer slope catches the light on the upper left.
  p.fillPath(disc(c, R),
             diagonal(c, R, shade(k.base, black ? 1.7 : 1.06), shade(k.base, black ? 0.45 : 0.64)));
  // Its inner slope faces the other way.
  const double inner = R - 6.0;
  p.fillPath(disc(c, inner + 1.6), diagonal(c, inner, shade(k.base, black ? 0.5 : 0.74),
                                            shade(k.base, black ? 1.9 : 1.05)));
  // The crest of the rim.
  p.strokePath(disc(c, R - 3.3),
               QPen(QBrush(diagonal(c, R, withAlpha(k.light, 210), withAlpha(k.light, 40))), 1.0));
  // The sunken face with a turned groove and a centre mark.
  QRadialGradient face(c + QPointF(-3, -4), inner * 1.3);
  face.setColorAt(0, shade(k.base, black ? 1.35 : 1.02));
  face.setColorAt(1, shade(k.base, black ? 0.85 : 0.9));
  p.fillPath(disc(c, inner), face);
  bevelStroke(p, disc(c, 9.0), 1.1, withAlpha(k.light, black ? 120 : 230),
              withAlpha(k.dark, black ? 230 : 160), false);
  bevelStroke(p, disc(c, 2.2), 1.0, withAlpha(k.light, black ? 110 : 220),
              withAlpha(k.dark, black ? 220 : 150), false);
  p.strokePath(disc(c, R - 0.5), QPen(withAlpha(k.edge, 235), 1.0));
}

void checkerMarble(QPainter& p, QPointF c, double R, bool black) {
  const CheckerColours k = checkerColours(black);
  MarbleStyle m;
  if (black) {
    m = {QColor(18, 19, 25), QColor(50, 54, 68), QColor(190, 196, 212), 0.03, 0.28, 77};
  } else {
    m = {QColor(248, 247, 243), QColor(214, 214, 222), QColor(120, 124, 146), 0.03, 0.3, 78};
  }
  // Drawn at twice the size and scaled down, so the veins stay smooth.
  const QImage stone =
      renderMaterial(128, 128, marble(m))
          .scaled(64 * scale(), 64 * scale(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  fillWithImage(p, disc(c, R), stone, QPointF(-6, -7));
  // A polished flat face: a sheen from the upper left, a little shade on the lower right.
  p.fillPath(disc(c, R), diagonal(c, R, QColor(255, 255, 255, black ? 40 : 70),
                                  QColor(0, 0, 0, black ? 90 : 60)));
  // The chamfered edge.
  bevelStroke(p, disc(c, R - 1.8), 2.6, withAlpha(k.light, black ? 130 : 220),
              withAlpha(k.dark, black ? 240 : 170), true);
  p.strokePath(disc(c, R - 3.4), QPen(QColor(0, 0, 0, black ? 60 : 30), 0.8));
  // A sharp reflection of a window on the upper left.
  QPainterPath glint;
  glint.addEllipse(QRectF(c.x() - R * 0.6, c.y() - R * 0.66, R * 0.5, R * 0.26));
  QRadialGradient gl(glint.boundingRect().center(), R * 0.28);
  gl.setColorAt(0, QColor(255, 255, 255, black ? 90 : 130));
  gl.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(glint, gl);
  p.strokePath(disc(c, R - 0.5), QPen(withAlpha(k.edge, 235), 1.0));
}

}  // namespace

QImage drawChecker(int type, bool black, int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  prepare(p);
  const double s = size / 51.0;
  p.scale(s, s);
  const QPointF c(25.0, 24.7);
  const double R = 23.9;
  dropShadow(p, disc(c, R), QPointF(0.8, 1.5), 1.5, QColor(0, 0, 0, 150));
  if (type == 0) checkerSimple(p, c, R, black);
  if (type == 1) checkerBevel(p, c, R, black);
  if (type == 2) checkerMarble(p, c, R, black);
  p.end();
  return img;
}

QImage drawDie(int size, bool black, int face, double angle) {
  const int box = angle == 0 ? size : static_cast<int>(std::ceil(size * 1.45));
  QImage img = canvas(box, box);
  QPainter p(&img);
  prepare(p);
  p.translate(box / 2.0, box / 2.0);
  p.rotate(angle);
  const double s = size / 30.0;
  p.scale(s, s);
  p.translate(-15, -15);
  const QRectF body(0.8, 0.5, 27.0, 27.0);
  QPainterPath shape;
  shape.addRoundedRect(body, 5.6, 5.6);
  dropShadow(p, shape, QPointF(0.7, 1.1), 1.2, QColor(0, 0, 0, 170));
  QLinearGradient g(body.topLeft(), body.bottomRight());
  if (black) {
    g.setColorAt(0, QColor(78, 82, 100));
    g.setColorAt(0.45, QColor(40, 42, 54));
    g.setColorAt(1, QColor(12, 12, 18));
  } else {
    g.setColorAt(0, QColor(255, 255, 253));
    g.setColorAt(0.5, QColor(242, 240, 234));
    g.setColorAt(1, QColor(200, 196, 188));
  }
  p.fillPath(shape, g);
  // Rounded edges: a bright rim on the upper left, a shaded one on the lower right.
  QPainterPath rim;
  rim.addRoundedRect(body.adjusted(1.0, 1.0, -1.0, -1.0), 4.6, 4.6);
  bevelStroke(p, rim, 1.4, QColor(255, 255, 255, black ? 90 : 230),
              QColor(0, 0, 0, black ? 120 : 60), true);
  p.strokePath(shape, QPen(black ? QColor(0, 0, 0, 230) : QColor(120, 116, 108, 230), 0.9));

  // Pips: little cups, shaded on their upper left where the rim hides the light.
  const double lo = body.left() + body.width() * 0.255, mid = body.center().x(),
               hi = body.left() + body.width() * 0.745;
  const double tlo = body.top() + body.height() * 0.255, tmid = body.center().y(),
               thi = body.top() + body.height() * 0.745;
  const QPointF all[7] = {{mid, tmid}, {hi, tlo},  {lo, thi}, {lo, tlo},
                          {hi, thi},   {lo, tmid}, {hi, tmid}};
  const bool shown[7] = {face % 2 == 1, face >= 2, face >= 2, face >= 4,
                         face >= 4,     face == 6, face == 6};
  for (int i = 0; i < 7; ++i) {
    if (!shown[i]) continue;
    const QPointF c = all[i];
    QPainterPath pip;
    pip.addEllipse(c, 2.75, 2.75);
    QRadialGradient pg(c + QPointF(0.9, 1.1), 3.2);
    if (black) {
      pg.setColorAt(0, QColor(255, 255, 255));
      pg.setColorAt(0.7, QColor(236, 238, 246));
      pg.setColorAt(1, QColor(150, 154, 170));
    } else {
      pg.setColorAt(0, QColor(40, 48, 82));
      pg.setColorAt(0.7, QColor(20, 24, 46));
      pg.setColorAt(1, QColor(4, 4, 12));
    }
    p.fillPath(pip, pg);
    // The lower right lip of the cup catches the light.
    p.strokePath(pip, QPen(QBrush(diagonal(c, 2.75, QColor(0, 0, 0, black ? 140 : 90),
                                           QColor(255, 255, 255, black ? 60 : 200))),
                           0.6));
  }
  p.end();
  return img;
}

void drawPieces(PictureSet& out) {
  using qv::assets::listFileName;
  out[listFileName(0)] = drawChecker(1, false);
  out[listFileName(1)] = drawChecker(1, true);
  out[listFileName(29)] = drawChecker(0, false);
  out[listFileName(30)] = drawChecker(0, true);
  out[listFileName(47)] = drawChecker(2, false);
  out[listFileName(48)] = drawChecker(2, true);
  for (int f = 1; f <= 6; ++f) {
    out[listFileName(2 + f)] = drawDie(30, true, f);
    out[listFileName(8 + f)] = drawDie(30, false, f);
  }
}

}  // namespace artgen
