// Text drawn with QPainter into the game's 32-bit pictures.
#pragma once

#include <QFont>
#include <QImage>
#include <string>

#include "platform/layers.h"

namespace qv::platform::qt {

// Needs the QGuiApplication. "Arial" and "MS Sans Serif" are drawn with the bundled Liberation
// Sans; sizes are points at 96 dots per inch (pixel size = points * 4 / 3).
class QtTextRenderer : public TextRenderer {
 public:
  QtTextRenderer();

  void draw(Image& target, int x, int y, const std::string& utf8, const Font& font,
            std::uint32_t argb, int smoothing) override;
  int width(const std::string& utf8, const Font& font) override;

  // The same text drawn again on a picture that shows each pixel of the original as k x k
  // device pixels: the glyphs are drawn at that size (smoothed unless the text was drawn
  // unsmoothed), on the baseline the original has.
  static void drawScaled(QImage& target, double k, const TextOp& op);

  // The Qt font for a game font, scaled by `scale` (for drawing at a multiple of the size).
  static QFont qtFont(const Font& font, int scale = 1);
};

}  // namespace qv::platform::qt
