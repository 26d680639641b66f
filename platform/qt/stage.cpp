#include "platform/qt/stage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv::platform::qt {

namespace {
int roundEdge(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}
}  // namespace

void Stage::setFixedScale(std::optional<double> s) {
  fixed_ = s;
  if (window_.isValid()) {
    const QSize w = window_;
    window_ = QSize();  // forces the layout
    fit(w, dpr_);
  }
}

bool Stage::fit(QSize window, double dpr) {
  if (dpr <= 0) dpr = 1;
  double s = fixed_ ? *fixed_
                    : std::min(window.width() / double(kWidth), window.height() / double(kHeight));
  if (!(s > 0)) s = 1;
  const int devW = roundEdge(window.width() * dpr), devH = roundEdge(window.height() * dpr);
  const double k = s * dpr;
  // Centred; the division truncates as the placing of the background always has.
  const QPoint origin((devW - roundEdge(kWidth * k)) / 2, (devH - roundEdge(kHeight * k)) / 2);
  if (window == window_ && s == s_ && dpr == dpr_ && origin == origin_) return false;
  window_ = window;
  s_ = s;
  dpr_ = dpr;
  origin_ = origin;
  for (auto& [w, r] : placed_) layout(w);
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [owner, f] : listeners) f();
  return true;
}

int Stage::toDevice(double logical, int origin) const {
  return origin + roundEdge(logical * deviceScale());
}

int Stage::toLogical(int device, int origin) const {
  const double k = deviceScale();
  int x = static_cast<int>(std::floor((device - origin + 0.5) / k));
  while (toDevice(x, origin) > device) --x;
  while (toDevice(x + 1, origin) <= device) ++x;
  return x;
}

int Stage::deviceX(double logicalX) const {
  return toDevice(logicalX, origin_.x());
}
int Stage::deviceY(double logicalY) const {
  return toDevice(logicalY, origin_.y());
}
int Stage::logicalX(int deviceX) const {
  return toLogical(deviceX, origin_.x());
}
int Stage::logicalY(int deviceY) const {
  return toLogical(deviceY, origin_.y());
}

QRect Stage::deviceRect(const QRectF& r) const {
  const int l = deviceX(r.left()), t = deviceY(r.top());
  const int rr = deviceX(r.right()), b = deviceY(r.bottom());
  if (rr <= l || b <= t) return {};
  return QRect(l, t, rr - l, b - t);
}

QRect Stage::windowRect(const QRectF& logical) const {
  const QRect d = deviceRect(logical);
  if (d.isEmpty())
    return QRect(static_cast<int>(std::floor(deviceX(logical.left()) / dpr_)),
                 static_cast<int>(std::floor(deviceY(logical.top()) / dpr_)), 0, 0);
  const int l = static_cast<int>(std::floor(d.left() / dpr_));
  const int t = static_cast<int>(std::floor(d.top() / dpr_));
  const int r = static_cast<int>(std::ceil((d.right() + 1) / dpr_));
  const int b = static_cast<int>(std::ceil((d.bottom() + 1) / dpr_));
  return QRect(l, t, r - l, b - t);
}

QPoint Stage::logicalAt(QPointF windowPos) const {
  const int dx = static_cast<int>(std::floor(windowPos.x() * dpr_));
  const int dy = static_cast<int>(std::floor(windowPos.y() * dpr_));
  return QPoint(logicalX(dx), logicalY(dy));
}

QSize Stage::deviceSize(QSize logical) const {
  const double k = deviceScale();
  return QSize(std::max(1, roundEdge(logical.width() * k)),
               std::max(1, roundEdge(logical.height() * k)));
}

void Stage::place(QWidget* w, const QRect& logical) {
  if (!w) return;
  auto it =
      std::find_if(placed_.begin(), placed_.end(), [w](const auto& e) { return e.first == w; });
  if (it == placed_.end()) {
    placed_.emplace_back(w, logical);
    QObject::connect(w, &QObject::destroyed, &guard_, [this, w] { forget(w); });
  } else if (it->second == logical) {
    return;
  } else {
    it->second = logical;
  }
  layout(w);
  for (auto& [c, r] : placed_)
    if (c->parentWidget() == w) layout(c);
}

void Stage::forget(QWidget* w) {
  std::erase_if(placed_, [w](const auto& e) { return e.first == w; });
}

std::optional<QRect> Stage::placeOf(const QWidget* w) const {
  for (const auto& [p, r] : placed_) {
    if (p != w) continue;
    if (const auto parent = placeOf(w->parentWidget())) return r.translated(parent->topLeft());
    return r;
  }
  return std::nullopt;
}

void Stage::layout(QWidget* w) {
  const std::optional<QRect> logical = placeOf(w);
  if (!logical) return;
  QRect g = windowRect(QRectF(*logical));
  if (QWidget* parent = w->parentWidget(); parent && !parent->isWindow()) {
    // Where the stage puts the parent, even when it is laid out after its child.
    const std::optional<QRect> p = placeOf(parent);
    g.translate(p ? -windowRect(QRectF(*p)).topLeft()
                  : -parent->mapTo(parent->window(), QPoint(0, 0)));
  }
  if (w->geometry() != g) w->setGeometry(g);
  w->update();
}

void Stage::addListener(const void* owner, std::function<void()> onChange) {
  listeners_.emplace_back(owner, std::move(onChange));
}

void Stage::removeListener(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& e) { return e.first == owner; });
}

void drawDeviceImage(QPainter& p, QPoint devicePos, const QImage& img, double dpr) {
  p.save();
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  p.drawImage(devicePos, img);
  p.restore();
}

QPoint widgetDeviceOrigin(const QWidget* w, double dpr) {
  const QPoint p = w->isWindow() ? QPoint(0, 0) : w->mapTo(w->window(), QPoint(0, 0));
  return QPoint(roundEdge(p.x() * dpr), roundEdge(p.y() * dpr));
}

QImage resampled(const QImage& best, QSize size) {
  if (best.isNull()) return {};
  QImage img = best.size() == size
                   ? best
                   : best.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  img.setDevicePixelRatio(1);
  return img;
}

}  // namespace qv::platform::qt
