#include "platform/qt/board_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <set>

namespace qv::platform::qt {

namespace {

int roundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

KeyMods modsOf(Qt::KeyboardModifiers m) {
  return KeyMods{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                 m.testFlag(Qt::AltModifier)};
}

MouseButton buttonOf(Qt::MouseButton b, Qt::MouseButtons held) {
  if (b == Qt::NoButton) {  // a move: report the button held, left first
    if (held & Qt::LeftButton) return MouseButton::Left;
    if (held & Qt::RightButton) return MouseButton::Right;
    if (held & Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
  }
  if (b == Qt::RightButton) return MouseButton::Right;
  if (b == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

}  // namespace

BoardWidget::BoardWidget(LayeredView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  view_.setObserver(this);
  syncToView();
}

BoardWidget::~BoardWidget() {
  view_.setObserver(nullptr);
}

QRect BoardWidget::screenRect(const RectF& r) {
  if (r.empty()) return {};
  const int l = roundHalfEven(r.left), t = roundHalfEven(r.top);
  const int rr = roundHalfEven(r.right), b = roundHalfEven(r.bottom);
  if (rr <= l || b <= t) return {};
  return QRect(l, t, rr - l, b - t);
}

void BoardWidget::syncToView() {
  const QRect g(view_.x(), view_.y(), view_.width(), view_.height());
  if (geometry() != g) setGeometry(g);
  if (isHidden() == view_.visible()) setVisible(view_.visible());
}

std::vector<BoardWidget::Drawn> BoardWidget::snapshot() const {
  std::vector<Drawn> s;
  s.reserve(static_cast<std::size_t>(view_.layerCount()) + 1);
  const Canvas& bg = view_.bitmap();
  s.push_back(Drawn{&bg, &bg.image(), bg.version(), rect(), 255, DrawMode::Opaque});
  for (int i = 0; i < view_.layerCount(); ++i) {
    const Layer& l = view_.layer(i);
    const Canvas& c = l.bitmap();
    Drawn d{&c, &c.image(), c.version(), screenRect(l.location()), l.alpha(), l.mode()};
    if (d.alpha == 0 || c.image().empty()) d.rect = QRect();
    s.push_back(d);
  }
  return s;
}

void BoardWidget::invalidated() {
  syncToView();
  if (!paintedOnce_) {
    update();
    return;
  }
  // Repaint only where something differs from what is on screen.
  const std::vector<Drawn> now = snapshot();
  if (now.front() != painted_.front()) {
    update();
    return;
  }
  QRegion dirty;
  const std::size_t n = std::max(now.size(), painted_.size());
  for (std::size_t i = 1; i < n; ++i) {
    const Drawn* a = i < painted_.size() ? &painted_[i] : nullptr;
    const Drawn* b = i < now.size() ? &now[i] : nullptr;
    if (a && b && *a == *b) continue;
    if (a) dirty += a->rect;
    if (b) dirty += b->rect;
  }
  if (!dirty.isEmpty()) update(dirty);
}

void BoardWidget::repaintNow() {
  syncToView();
  repaint();
}

const QImage& BoardWidget::converted(const Canvas& c, bool opaque) {
  Cached& e = cache_[{&c, opaque}];
  const Image& img = c.image();
  if (!e.converted.isNull() && e.image == &img && e.version == c.version() &&
      e.converted.width() == img.width && e.converted.height() == img.height)
    return e.converted;
  ++conversions_;
  e.image = &img;
  e.version = c.version();
  if (opaque) {
    // The picture's alpha is ignored: every pixel counts as fully covering.
    QImage q(img.width, img.height, QImage::Format_RGB32);
    for (int y = 0; y < img.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(q.scanLine(y));
      const std::uint32_t* src = img.pixels.data() + static_cast<std::size_t>(y) * img.width;
      for (int x = 0; x < img.width; ++x) row[x] = src[x] | 0xFF000000u;
    }
    e.converted = std::move(q);
  } else {
    e.converted = QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                         static_cast<qsizetype>(img.width) * 4, QImage::Format_ARGB32)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return e.converted;
}

void BoardWidget::paintEvent(QPaintEvent* e) {
  const std::vector<Drawn> now = snapshot();
  // Forget pictures of canvases that are gone.
  std::set<const Canvas*> live;
  for (const Drawn& d : now) live.insert(d.canvas);
  for (auto it = cache_.begin(); it != cache_.end();)
    it = live.count(it->first.first) ? std::next(it) : cache_.erase(it);

  QPainter p(this);
  const QRect clip = e->rect();
  const Canvas& bg = view_.bitmap();
  if (bg.width() < width() || bg.height() < height()) p.fillRect(clip, Qt::black);
  if (!bg.image().empty()) p.drawImage(QPoint(0, 0), converted(bg, true));

  for (std::size_t i = 1; i < now.size(); ++i) {
    const Drawn& d = now[i];
    if (d.rect.isEmpty() || !d.rect.intersects(clip)) continue;
    const QImage& img = converted(*d.canvas, d.mode == DrawMode::Opaque);
    p.setOpacity(d.alpha / 255.0);
    if (d.rect.size() == img.size()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(d.rect.topLeft(), img);
    } else {
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.drawImage(d.rect, img);
    }
  }
  painted_ = now;
  paintedOnce_ = true;
}

void BoardWidget::mouse(QMouseEvent* e, MouseAction action) {
  const QPointF pos = e->position();
  MouseEvent me;
  me.action = action;
  me.button = buttonOf(action == MouseAction::Move ? Qt::NoButton : e->button(), e->buttons());
  me.mods = modsOf(e->modifiers());
  me.x = static_cast<int>(std::floor(pos.x()));
  me.y = static_cast<int>(std::floor(pos.y()));
  e->accept();
  view_.dispatchMouse(me);
}

void BoardWidget::mousePressEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Down);
}
void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Move);
}
void BoardWidget::mouseReleaseEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Up);
}

}  // namespace qv::platform::qt
