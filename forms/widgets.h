// The main window's own controls besides the layered views: a picture, the start-up progress bar
// and the round picture buttons.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/qt/stage.h"

namespace qv::forms {

// A picture of the same content drawn for k device pixels per pixel (null when there is none).
using SharperPicture = std::function<QImage(double k)>;

// What the window's own controls share: once on the stage they are placed in logical pixels and
// paint at the device's resolution, from the sharper picture when there is one.
class StagedControl {
 public:
  void setStage(platform::qt::Stage* stage, SharperPicture sharper = {}) {
    stage_ = stage;
    sharper_ = std::move(sharper);
  }

 protected:
  // True when the control is drawn scaled: then `logical` is its place on the stage.
  bool scaled(const QWidget* w, QRect& logical) const;
  // `picture` (1x) as `size` device pixels, from the sharper picture when there is one; kept
  // until the size changes.
  const QImage& atSize(const QImage& picture, QSize size);

  platform::qt::Stage* stage_ = nullptr;
  SharperPicture sharper_;
  QImage sized_;
};

// A fixed picture at the widget's top-left corner. With a move handler it tracks the pointer.
class PictureWidget : public QWidget, public StagedControl {
 public:
  PictureWidget(const QImage& picture, QWidget* parent);
  void setMoveHandler(std::function<void()> onMove);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QImage picture_;
  std::function<void()> onMove_;
};

// The start-up progress bar: a dark blue ground and a lighter bar growing from the left, no text.
class Gauge : public QWidget, public StagedControl {
 public:
  static constexpr QRgb kGround = 0xFF041038;  // RGB (4, 16, 56)
  static constexpr QRgb kBar = 0xFF043880;     // RGB (4, 56, 128)

  explicit Gauge(QWidget* parent);
  void setProgress(int percent);  // clamped to 0..100
  int progress() const { return progress_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int progress_ = 0;
};

// A circular picture button. Its picture is a strip of four square state images, left to right
// normal, hover, pressed and disabled; the current one is drawn centred in the button's box.
// Only presses inside the circle count.
class RoundButton : public QAbstractButton, public StagedControl {
 public:
  enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

  RoundButton(const QImage& strip, int face, QSize box, QWidget* parent);
  // Runs whenever the pointer enters the button.
  void setEnterHandler(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }
  State state() const;
  QSize sizeHint() const override { return box_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool hitButton(const QPoint& pos) const override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  QImage strip_;
  int face_;
  QSize box_;
  std::function<void()> onEnter_;
};

}  // namespace qv::forms
