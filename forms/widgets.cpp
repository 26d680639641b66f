#include "forms/widgets.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qv::forms {

using platform::qt::drawDeviceImage;
using platform::qt::resampled;
using platform::qt::widgetDeviceOrigin;

// ---- StagedControl ----

bool StagedControl::scaled(const QWidget* w, QRect& logical) const {
  if (!stage_ || stage_->identity()) return false;
  const std::optional<QRect> place = stage_->placeOf(w);
  if (!place) return false;
  logical = *place;
  return true;
}

const QImage& StagedControl::atSize(const QImage& picture, QSize size) {
  if (sized_.size() == size) return sized_;
  const double k = picture.width() > 0 ? double(size.width()) / picture.width() : 1.0;
  QImage best = sharper_ ? sharper_(k) : QImage();
  sized_ = resampled(best.isNull() ? picture : best, size);
  return sized_;
}

// ---- PictureWidget ----

PictureWidget::PictureWidget(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  resize(picture_.size());
}

void PictureWidget::setMoveHandler(std::function<void()> onMove) {
  onMove_ = std::move(onMove);
  setMouseTracking(static_cast<bool>(onMove_));
}

void PictureWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (QRect logical; scaled(this, logical)) {
    p.fillRect(e->rect(), Qt::black);
    const double dpr = stage_->dpr();
    const QRect to =
        stage_->deviceRect(QRectF(logical.topLeft(), picture_.deviceIndependentSize()));
    drawDeviceImage(p, to.topLeft() - widgetDeviceOrigin(this, dpr), atSize(picture_, to.size()),
                    dpr);
    return;
  }
  p.fillRect(e->rect(), Qt::black);
  p.drawImage(e->rect().topLeft(), picture_, e->rect());
}

void PictureWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (onMove_) onMove_();
}

// ---- Gauge ----

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
  // Not opaque: scaled, it may not fill its outermost window pixels.
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void Gauge::setProgress(int percent) {
  const int p = std::clamp(percent, 0, 100);
  if (p == progress_) return;
  progress_ = p;
  update();
}

void Gauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (QRect logical; scaled(this, logical)) {
    const double dpr = stage_->dpr();
    const QPoint origin = widgetDeviceOrigin(this, dpr);
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.fillRect(stage_->deviceRect(logical).translated(-origin), QColor::fromRgb(kGround));
    const QRectF bar(logical.x(), logical.y(), logical.width() * progress_ / 100, logical.height());
    p.fillRect(stage_->deviceRect(bar).translated(-origin), QColor::fromRgb(kBar));
    return;
  }
  p.fillRect(rect(), QColor::fromRgb(kGround));
  p.fillRect(QRect(0, 0, width() * progress_ / 100, height()), QColor::fromRgb(kBar));
}

// ---- RoundButton ----

RoundButton::RoundButton(const QImage& strip, int face, QSize box, QWidget* parent)
    : QAbstractButton(parent), strip_(strip), face_(face), box_(box) {
  setFocusPolicy(Qt::NoFocus);  // keys belong to the main window
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  resize(box_);
}

RoundButton::State RoundButton::state() const {
  if (!isEnabled()) return Disabled;
  if (isDown()) return Pressed;
  if (underMouse()) return Hover;
  return Normal;
}

void RoundButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (QRect logical; scaled(this, logical)) {
    const double dpr = stage_->dpr();
    const int face = stage_->deviceSize(QSize(face_, face_)).width();
    const QImage& strip = atSize(strip_, QSize(face * (Disabled + 1), face));
    const QPoint corner(stage_->deviceX(logical.x() + (box_.width() - face_) / 2),
                        stage_->deviceY(logical.y() + (box_.height() - face_) / 2));
    drawDeviceImage(p, corner - widgetDeviceOrigin(this, dpr),
                    strip.copy(state() * face, 0, face, face), dpr);
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect source(state() * face_, 0, face_, face_);
  p.drawImage(QPoint((width() - face_) / 2, (height() - face_) / 2), strip_, source);
}

bool RoundButton::hitButton(const QPoint& pos) const {
  // In logical pixels of the button's box, wherever the stage shows it.
  QPoint at = pos;
  if (QRect logical; scaled(this, logical))
    at = stage_->logicalAt(QPointF(pos + mapTo(window(), QPoint(0, 0))) + QPointF(0.5, 0.5)) -
         logical.topLeft();
  const double cx = box_.width() / 2.0, cy = box_.height() / 2.0, r = face_ / 2.0;
  const double dx = at.x() + 0.5 - cx, dy = at.y() + 0.5 - cy;
  return dx * dx + dy * dy <= r * r;
}

void RoundButton::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  update();
  if (onEnter_) onEnter_();
}

void RoundButton::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  update();
}

}  // namespace qv::forms
