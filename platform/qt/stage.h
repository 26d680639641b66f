// The stage: every screen of the game is laid out in 1024 x 768 logical pixels and shown in the
// main window scaled by one uniform factor s = min(width / 1024, height / 768), centred, with
// black margins. The game never sees the scale: views and controls are placed in logical pixels,
// painted here at the device's resolution, and the mouse is mapped back exactly.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qv::platform::qt {

class Stage {
 public:
  static constexpr int kWidth = 1024, kHeight = 768;

  // With a fixed scale (the command line's --scale) the window no longer decides it.
  void setFixedScale(std::optional<double> s);
  std::optional<double> fixedScale() const { return fixed_; }

  // Fits the stage to a window of `window` device-independent pixels on a screen of `dpr` device
  // pixels per such pixel. True when the placement changed (then every placed widget has been
  // laid out again and the listeners told).
  bool fit(QSize window, double dpr);

  double scale() const { return s_; }               // s: window pixels per logical pixel
  double dpr() const { return dpr_; }               // device pixels per window pixel
  double deviceScale() const { return s_ * dpr_; }  // device pixels per logical pixel
  QPoint deviceOrigin() const { return origin_; }   // the device pixel of logical (0, 0)
  // True when logical pixels are device pixels (scale 1 on a screen of ratio 1).
  bool identity() const { return s_ == 1.0 && dpr_ == 1.0; }

  // The device pixel edge of a logical coordinate, on each axis.
  int deviceX(double logicalX) const;
  int deviceY(double logicalY) const;
  // The device pixels a logical rectangle covers (edges rounded, so neighbours never overlap).
  QRect deviceRect(const QRectF& logical) const;
  // The smallest rectangle of window pixels that holds deviceRect(logical).
  QRect windowRect(const QRectF& logical) const;
  // The logical pixel shown on a device pixel: the exact inverse of deviceX / deviceY.
  int logicalX(int deviceX) const;
  int logicalY(int deviceY) const;
  // The logical point under a position in window pixels (a mouse position).
  QPoint logicalAt(QPointF windowPos) const;
  // The size in device pixels of a picture `logical` pixels large.
  QSize deviceSize(QSize logical) const;

  // Widgets placed in logical pixels, relative to the stage or, for a child of another placed
  // widget, relative to that widget's logical place. They follow every change of scale.
  void place(QWidget* w, const QRect& logical);
  void forget(QWidget* w);
  // The logical rectangle of a placed widget on the stage, if it is placed.
  std::optional<QRect> placeOf(const QWidget* w) const;

  // Called after every change of placement (views repaint, caches drop their pictures).
  void addListener(const void* owner, std::function<void()> onChange);
  void removeListener(const void* owner);

 private:
  int toDevice(double logical, int origin) const;
  int toLogical(int device, int origin) const;
  void layout(QWidget* w);

  std::optional<double> fixed_;
  double s_ = 1.0, dpr_ = 1.0;
  QPoint origin_;
  QSize window_;
  std::vector<std::pair<QWidget*, QRect>> placed_;  // in order of placing: parents first
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
  QObject guard_;  // ends the watch on placed widgets with the stage
};

// Draws a picture made in device pixels with its top-left corner at a device pixel of the
// painter's widget, pixel for pixel.
void drawDeviceImage(QPainter& p, QPoint devicePos, const QImage& img, double dpr);
// The device pixel of a widget's top-left corner within its window.
QPoint widgetDeviceOrigin(const QWidget* w, double dpr);
// A picture drawn in logical pixels at `k` device pixels per pixel: `best` (a picture of the same
// content at a scale at or above k when there is one, else the 1x picture) smoothly resized to
// `size`.
QImage resampled(const QImage& best, QSize size);

}  // namespace qv::platform::qt
