// The widget that shows a LayeredView: its own bitmap, then the layers bottom to top.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/layers.h"
#include "platform/qt/stage.h"

namespace qv::platform::qt {

// Where a view finds its pictures drawn for k device pixels per pixel: the sharpest there is for
// that scale (drawn at k or above when there is one), or a null image when only the 1x picture
// exists. `list` gives the items of the picture list, `named` the other pictures by name.
struct PictureSources {
  std::function<QImage(int index, double k)> list;
  std::function<QImage(const std::string& name, double k)> named;
};

// Paints a view and hands it the mouse. Follows the view's position and visibility. A layer in
// Blend mode is alpha-blended, then weighted by the layer's alpha; in Opaque mode the picture's
// own alpha is ignored but the layer's alpha still applies. The view is placed on the stage in
// logical pixels and painted at the device's resolution: pictures from `pictures` at the scale
// shown, texts drawn again at that size; the mouse comes back in logical pixels. Without a stage
// the view is shown pixel for pixel.
class BoardWidget : public QWidget, private ViewObserver {
 public:
  BoardWidget(LayeredView& view, QWidget* parent, Stage* stage = nullptr,
              const PictureSources* pictures = nullptr);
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
    QSize size;  // device pixels
    QImage converted;
  };

  // Where the widget's pixels differ from the view (all of it before the first paint).
  QRegion dirtyRegion() const;
  void invalidated() override;
  void repaintNow() override;
  std::vector<Drawn> snapshot() const;
  const QImage& converted(const Canvas& c, bool opaque, QSize size);
  QImage render(const Canvas& c, bool opaque, QSize size) const;
  // A small picture put together again from a sharper copy of the picture its cells come from
  // (null when it was not made of cells, or there is no such copy).
  QImage cellsAt(const Image& small, double k) const;
  // Widget pixels of a rectangle of the view.
  QRect toWidget(const QRect& viewRect) const;
  void paintScaled(const QRegion& region, const std::vector<Drawn>& now);
  void stageChanged();
  void mouse(QMouseEvent* e, MouseAction action);

  LayeredView& view_;
  std::unique_ptr<Stage> ownStage_;  // pixel for pixel, when no stage is given
  Stage* stage_;
  const PictureSources* pictures_;
  std::vector<Drawn> painted_;
  bool paintedOnce_ = false;
  std::map<std::pair<const Canvas*, bool>, Cached> cache_;
  std::uint64_t conversions_ = 0;
};

}  // namespace qv::platform::qt
