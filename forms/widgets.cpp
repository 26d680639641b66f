#include "forms/widgets.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace qv::forms {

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
  p.fillRect(e->rect(), Qt::black);
  p.drawImage(e->rect().topLeft(), picture_, e->rect());
}

void PictureWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (onMove_) onMove_();
}

// ---- Gauge ----

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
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
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect source(state() * face_, 0, face_, face_);
  p.drawImage(QPoint((width() - face_) / 2, (height() - face_) / 2), strip_, source);
}

bool RoundButton::hitButton(const QPoint& pos) const {
  const double cx = width() / 2.0, cy = height() / 2.0, r = face_ / 2.0;
  const double dx = pos.x() + 0.5 - cx, dy = pos.y() + 0.5 - cy;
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
