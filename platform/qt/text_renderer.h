// Text drawn with QPainter into the game's 32-bit pictures.
#pragma once

#include <QFont>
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

  // The Qt font for a game font, scaled by `scale` (for drawing at a multiple of the size).
  static QFont qtFont(const Font& font, int scale = 1);
};

}  // namespace qv::platform::qt
