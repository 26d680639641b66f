// The round buttons: a glass orb in a metal bezel with a vector icon, in four states side by side
// (normal, hover, pressed, disabled).
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "art.h"
#include "assets/catalog.h"

namespace artgen {

namespace {

using qv::assets::ButtonState;

QPainterPath stroke(const QPainterPath& line, double width) {
  QPainterPathStroker s;
  s.setWidth(width);
  s.setCapStyle(Qt::RoundCap);
  s.setJoinStyle(Qt::RoundJoin);
  return s.createStroke(line).simplified();
}

// Softens the corners of a solid shape.
QPainterPath soft(const QPainterPath& shape, double width = 0.14) {
  return shape.united(stroke(shape, width)).simplified();
}

QPainterPath roundRect(double x, double y, double w, double h, double r) {
  QPainterPath p;
  p.addRoundedRect(QRectF(x, y, w, h), r, r);
  return p;
}

QPainterPath circle(double r, QPointF c = {0, 0}) {
  QPainterPath p;
  p.addEllipse(c, r, r);
  return p;
}

// The icons, in a box from -1 to 1 with y pointing down.
QPainterPath icon(const char* name) {
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  if (is("play triangle")) return soft(polygon({{-0.5, -0.82}, {0.88, 0}, {-0.5, 0.82}}));
  if (is("two triangles tip to tip")) {
    return soft(polygon({{-0.98, -0.62}, {-0.06, 0}, {-0.98, 0.62}}))
        .united(soft(polygon({{0.98, -0.62}, {0.06, 0}, {0.98, 0.62}})));
  }
  if (is("triangle up")) return soft(polygon({{-0.82, 0.6}, {0.82, 0.6}, {0, -0.74}}));
  if (is("triangle left")) return soft(polygon({{0.58, -0.82}, {-0.8, 0}, {0.58, 0.82}}));
  if (is("dot")) return circle(0.46);
  if (is("two bars"))
    return roundRect(-0.58, -0.72, 0.4, 1.44, 0.1).united(roundRect(0.18, -0.72, 0.4, 1.44, 0.1));
  if (is("half-filled circle")) {
    QPainterPath half;
    half.moveTo(0, -0.72);
    half.arcTo(QRectF(-0.72, -0.72, 1.44, 1.44), 90, 180);
    half.closeSubpath();
    return stroke(circle(0.72), 0.17).united(half);
  }
  if (is("square")) return roundRect(-0.62, -0.62, 1.24, 1.24, 0.14);
  if (is("double triangle right")) {
    return soft(polygon({{-0.98, -0.66}, {0.0, 0}, {-0.98, 0.66}}))
        .united(soft(polygon({{0.0, -0.66}, {0.98, 0}, {0.0, 0.66}})));
  }
  if (is("tilde")) {
    QPainterPath w;
    w.moveTo(-0.82, 0.14);
    w.cubicTo(-0.55, -0.42, -0.22, -0.36, 0.0, -0.02);
    w.cubicTo(0.22, 0.34, 0.55, 0.42, 0.82, -0.14);
    return stroke(w, 0.3);
  }
  if (is("question mark")) {
    QFont f = sansFont(100, true);
    QPainterPath t = textPath(QStringLiteral("?"), f, QPointF(0, 0));
    const QRectF r = t.boundingRect();
    QTransform m;
    m.scale(1.62 / r.height(), 1.62 / r.height());
    t = m.map(t);
    return t.translated(-t.boundingRect().center());
  }
  if (is("bar")) return roundRect(-0.72, 0.18, 1.44, 0.3, 0.12);
  if (is("cross")) {
    return stroke(polyline({{-0.6, -0.6}, {0.6, 0.6}}), 0.3)
        .united(stroke(polyline({{0.6, -0.6}, {-0.6, 0.6}}), 0.3));
  }
  if (is("house")) {
    QPainterPath h = soft(polygon({{0, -0.88},
                                   {0.92, -0.02},
                                   {0.64, -0.02},
                                   {0.64, 0.8},
                                   {-0.64, 0.8},
                                   {-0.64, -0.02},
                                   {-0.92, -0.02}}),
                          0.1);
    return h.subtracted(roundRect(-0.17, 0.28, 0.34, 0.6, 0.05));
  }
  if (is("plus")) {
    return roundRect(-0.15, -0.74, 0.3, 1.48, 0.08)
        .united(roundRect(-0.74, -0.15, 1.48, 0.3, 0.08));
  }
  if (is("minus")) return roundRect(-0.68, -0.15, 1.36, 0.3, 0.08);
  if (is("arrow down")) {
    return roundRect(-0.16, -0.84, 0.32, 0.9, 0.06)
        .united(soft(polygon({{-0.66, -0.04}, {0.66, -0.04}, {0, 0.82}}), 0.1));
  }
  if (is("arrow right")) {
    return roundRect(-0.84, -0.16, 0.9, 0.32, 0.06)
        .united(soft(polygon({{-0.04, -0.66}, {-0.04, 0.66}, {0.82, 0}}), 0.1));
  }
  if (is("clock")) {
    QPainterPath c = stroke(circle(0.8), 0.16);
    c = c.united(stroke(polyline({{0, 0}, {0, -0.52}}), 0.15));
    c = c.united(stroke(polyline({{0, 0}, {0.38, 0.16}}), 0.15));
    for (int i = 0; i < 12; i += 3) {
      const double a = i * 3.14159265358979 / 6;
      c = c.united(circle(0.07, QPointF(0.62 * std::sin(a), -0.62 * std::cos(a))));
    }
    return c;
  }
  if (is("bar chart")) {
    return roundRect(-0.8, 0.08, 0.4, 0.72, 0.06)
        .united(roundRect(-0.2, -0.36, 0.4, 1.16, 0.06))
        .united(roundRect(0.4, -0.8, 0.4, 1.6, 0.06));
  }
  if (is("check mark")) return stroke(polyline({{-0.66, 0.02}, {-0.18, 0.52}, {0.7, -0.56}}), 0.3);
  if (is("chevron right")) return stroke(polyline({{-0.24, -0.62}, {0.3, 0}, {-0.24, 0.62}}), 0.3);
  throw std::runtime_error(std::string("no icon drawn for ") + name);
}

struct Look {
  QColor orbTop, orbBottom, glow, icon, bezelTop, bezelBottom;
  int gloss;
  double iconShift;
};

Look look(ButtonState state, bool gold) {
  Look l{QColor(10, 24, 74),
         QColor(36, 84, 190),
         QColor(90, 150, 255),
         QColor(226, 236, 255),
         QColor(176, 194, 236),
         QColor(24, 34, 78),
         150,
         0};
  if (gold) {
    l.bezelTop = QColor(255, 228, 130);
    l.bezelBottom = QColor(110, 70, 8);
  }
  switch (state) {
    case ButtonState::Normal:
      break;
    case ButtonState::Hover:
      l.orbTop = QColor(20, 44, 120);
      l.orbBottom = QColor(70, 140, 255);
      l.glow = QColor(150, 210, 255);
      l.icon = QColor(255, 255, 255);
      l.bezelTop = shade(l.bezelTop, 1.15);
      l.gloss = 170;
      break;
    case ButtonState::Pressed:
      l.orbTop = QColor(4, 12, 44);
      l.orbBottom = QColor(24, 60, 150);
      l.glow = QColor(60, 110, 220);
      l.icon = QColor(186, 204, 244);
      l.gloss = 80;
      l.iconShift = 0.8;
      break;
    case ButtonState::Disabled:
      l.orbTop = QColor(30, 33, 42);
      l.orbBottom = QColor(64, 68, 80);
      l.glow = QColor(86, 90, 102);
      l.icon = QColor(112, 118, 132);
      l.bezelTop = QColor(130, 134, 146);
      l.bezelBottom = QColor(34, 36, 44);
      l.gloss = 70;
      break;
  }
  return l;
}

}  // namespace

QImage drawButtonFace(int face, const char* iconName, ButtonState state, bool gold) {
  QImage img = canvas(face, face);
  QPainter p(&img);
  prepare(p);
  const Look l = look(state, gold);
  const QPointF c(face / 2.0, face / 2.0);
  const double R = face / 2.0 - 0.6;
  const double bezel = std::max(3.0, face * 0.085);
  const double r = R - bezel;

  // The bezel: polished metal, lit from above.
  QLinearGradient bz(0, c.y() - R, 0, c.y() + R);
  bz.setColorAt(0, l.bezelTop);
  bz.setColorAt(0.5, mix(l.bezelTop, l.bezelBottom, 0.55));
  bz.setColorAt(1, l.bezelBottom);
  p.fillPath(circle(R, c), bz);
  // Its inner edge turns down towards the orb: dark above, light below.
  QLinearGradient lip(0, c.y() - r, 0, c.y() + r);
  lip.setColorAt(0, QColor(0, 0, 0, 200));
  lip.setColorAt(1, withAlpha(l.bezelTop, 170));
  p.fillPath(circle(r + 1.1, c), lip);

  // The orb: deep at the top, lit from inside at the bottom.
  QRadialGradient orb(c + QPointF(0, r * 0.62), r * 1.45);
  orb.setColorAt(0, l.glow);
  orb.setColorAt(0.35, l.orbBottom);
  orb.setColorAt(1, l.orbTop);
  p.fillPath(circle(r, c), orb);
  if (state == ButtonState::Pressed) {
    innerShadow(p, circle(r, c), QPointF(0, 2.5), 3, QColor(0, 0, 0, 170));
  }

  // The icon, standing a little off the glass.
  const double s = r * 0.6;
  QTransform m;
  m.translate(c.x(), c.y() + l.iconShift);
  m.scale(s, s);
  const QPainterPath glyph = m.map(icon(iconName));
  if (state == ButtonState::Hover)
    dropShadow(p, glyph, QPointF(0, 0), 3.0, QColor(140, 200, 255, 200));
  dropShadow(p, glyph, QPointF(0, face * 0.025 + 0.5), 1.2, QColor(0, 0, 20, 200));
  QLinearGradient ig(0, c.y() - s, 0, c.y() + s);
  ig.setColorAt(0, shade(l.icon, 1.1));
  ig.setColorAt(1, shade(l.icon, 0.82));
  p.fillPath(glyph, ig);

  // The glass: a bright cap on the upper half and a faint reflection at the bottom.
  QPainterPath cap;
  cap.addEllipse(QRectF(c.x() - r * 0.8, c.y() - r * 0.94, r * 1.6, r * 1.02));
  QLinearGradient cg(0, c.y() - r * 0.94, 0, c.y() + r * 0.1);
  cg.setColorAt(0, QColor(255, 255, 255, l.gloss));
  cg.setColorAt(1, QColor(255, 255, 255, 6));
  p.fillPath(cap, cg);
  QPainterPath low;
  low.addEllipse(QRectF(c.x() - r * 0.55, c.y() + r * 0.55, r * 1.1, r * 0.36));
  QRadialGradient lg(QPointF(c.x(), c.y() + r * 0.73), r * 0.55);
  lg.setColorAt(0, withAlpha(l.glow, state == ButtonState::Disabled ? 40 : 110));
  lg.setColorAt(1, withAlpha(l.glow, 0));
  p.fillPath(low, lg);

  p.strokePath(circle(R - 0.2, c), QPen(QColor(0, 2, 14, 230), 0.9));
  p.end();
  return img;
}

void drawButtons(PictureSet& out) {
  for (const qv::assets::ButtonPicture& b : qv::assets::buttonPictures()) {
    QImage strip = canvas(qv::assets::kButtonStates * b.face, b.face);
    QPainter p(&strip);
    for (int s = 0; s < qv::assets::kButtonStates; ++s) {
      p.drawImage(s * b.face, 0,
                  drawButtonFace(b.face, b.icon, static_cast<ButtonState>(s), b.button == 1));
    }
    p.end();
    out[std::string(b.name) + ".png"] = strip;
  }
}

}  // namespace artgen
