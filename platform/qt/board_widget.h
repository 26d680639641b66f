// The widget that shows a LayeredView: its own bitmap, then the layers bottom to top.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/layers.h"

namespace qv::platform::qt {

// Paints a view in logical pixels and hands it the mouse. Follows the view's position and
// visibility. A layer in Blend mode is alpha-blended, then weighted by the layer's alpha; in
// Opaque mode the picture's own alpha is ignored but the layer's alpha still applies.
class BoardWidget : public QWidget, private ViewObserver {
 public:
  BoardWidget(LayeredView& view, QWidget* parent);
  ~BoardWidget() override;

  LayeredView& view() { return view_; }
  // Brings geometry and visibility in line with the view.
  void syncToView();
  // Number of Canvas-to-QImage conversions so far.
  std::uint64_t conversions() const { return conversions_; }

  // Where a layer location lands on screen: the rounded rectangle (empty when nothing shows).
  static QRect screenRect(const RectF& r);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // What one layer (or, first, the view's bitmap) looked like when last painted.
  struct Drawn {
    const Canvas* canvas = nullptr;
    const Image* image = nullptr;
    std::uint64_t version = 0;
    QRect rect;
    std::uint8_t alpha = 0;
    DrawMode mode = DrawMode::Blend;
    bool operator==(const Drawn&) const = default;
  };
  struct Cached {
    const Image* image = nullptr;
    std::uint64_t version = 0;
    QImage converted;
  };

  void invalidated() override;
  void repaintNow() override;
  std::vector<Drawn> snapshot() const;
  const QImage& converted(const Canvas& c, bool opaque);
  void mouse(QMouseEvent* e, MouseAction action);

  LayeredView& view_;
  std::vector<Drawn> painted_;
  bool paintedOnce_ = false;
  std::map<std::pair<const Canvas*, bool>, Cached> cache_;
  std::uint64_t conversions_ = 0;
};

}  // namespace qv::platform::qt
