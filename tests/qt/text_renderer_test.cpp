#include "platform/qt/text_renderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <algorithm>

namespace qv::platform::qt {
namespace {

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int pixels = 0;
  int partial = 0;  // pixels neither background nor the text colour
};

// Where text drawn in black on opaque white left its marks.
Ink inkOf(const Image& img) {
  Ink ink;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t p = img.at(x, y);
      if (p == 0xFFFFFFFFu) continue;
      ++ink.pixels;
      if (p != 0xFF000000u) ++ink.partial;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

TEST(QtTextRenderer, WidthsFollowTheText) {
  QtTextRenderer r;
  const Font arial{"Arial", 10, false};
  const int hello = r.width("Hello", arial);
  EXPECT_GT(hello, 10);
  EXPECT_GT(r.width("Hello Hello", arial), hello);
  EXPECT_GT(r.width("Hello", Font{"Arial", 20, false}), hello * 3 / 2);
  EXPECT_GE(r.width("Hello", Font{"Arial", 10, true}), hello);
  // Both old Windows faces are drawn with the same bundled font.
  EXPECT_EQ(r.width("Hello", Font{"MS Sans Serif", 10, false}), hello);
  EXPECT_EQ(r.width("", arial), 0);
  // The bundled face is the one in use.
  EXPECT_TRUE(QFile::exists(QStringLiteral(":/quorvel/fonts/LiberationSans-Regular.ttf")));
  EXPECT_EQ(QFontInfo(QtTextRenderer::qtFont(arial)).family(), QStringLiteral("Liberation Sans"));
}

// Points are taken at 96 dots per inch: 72 points are 96 pixels, and a capital H of Liberation
// Sans is about 0.69 of that tall.
TEST(QtTextRenderer, SizesArePointsAt96Dpi) {
  QtTextRenderer r;
  Image img(200, 200, 0xFFFFFFFF);
  r.draw(img, 10, 10, "H", Font{"Arial", 72, false}, 0xFF000000, 0);
  const Ink ink = inkOf(img);
  const int height = ink.bottom - ink.top + 1;
  EXPECT_GE(height, 62);
  EXPECT_LE(height, 70);
  EXPECT_GE(ink.top, 10);  // drawn below its top-left corner
}

// Level 0 draws hard edges; higher levels smooth them, in the same place.
TEST(QtTextRenderer, SmoothingLevelsDrawTheSameTextWithSofterEdges) {
  QtTextRenderer r;
  const Font font{"Arial", 12, true};
  Image plain(160, 40, 0xFFFFFFFF);
  r.draw(plain, 5, 5, "Quorvel 42", font, 0xFF000000, 0);
  const Ink hard = inkOf(plain);
  ASSERT_GT(hard.pixels, 50);
  EXPECT_EQ(hard.partial, 0);
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    Image img(160, 40, 0xFFFFFFFF);
    r.draw(img, 5, 5, "Quorvel 42", font, 0xFF000000, level);
    const Ink soft = inkOf(img);
    EXPECT_GT(soft.partial, 20);
    EXPECT_NEAR(soft.left, hard.left, 2);
    EXPECT_NEAR(soft.right, hard.right, 3);
    EXPECT_NEAR(soft.top, hard.top, 2);
    EXPECT_NEAR(soft.bottom, hard.bottom, 2);
  }
}

TEST(QtTextRenderer, DrawsIntoTransparentPicturesAndClips) {
  QtTextRenderer r;
  Image img(30, 12, 0x00000000);
  r.draw(img, -5, -3, "Wide text running off", Font{"Arial", 10, false}, 0xFFFF0000, 2);
  int opaqueRed = 0;
  for (std::uint32_t p : img.pixels)
    if ((p >> 24) > 0x80) {
      EXPECT_GT((p >> 16) & 0xFF, 0x80u);
      ++opaqueRed;
    }
  EXPECT_GT(opaqueRed, 5);
}

}  // namespace
}  // namespace qv::platform::qt
