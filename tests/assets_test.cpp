// The generated pictures against what the game needs of them: sizes and draw modes, transparent
// surroundings where pieces are blended over the board, faint gloss, a ground the digits blend
// into, and points that stand where the checkers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/catalog.h"
#include "assets/pictures.h"

namespace {

using qv::assets::DrawMode;
using qv::platform::Image;

int alpha(std::uint32_t argb) {
  return static_cast<int>(argb >> 24);
}

const qv::platform::PictureList& pictures() {
  static const qv::platform::PictureList kList = qv::assets::loadPictureList();
  return kList;
}

const Image& picture(int index) {
  return *pictures().at(static_cast<std::size_t>(index)).image;
}

TEST(Assets, EveryPictureHasItsSizeAndMode) {
  const auto catalogue = qv::assets::pictureList();
  ASSERT_EQ(pictures().size(), catalogue.size());
  ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(qv::assets::kListCount));
  for (const qv::assets::ListPicture& p : catalogue) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.index, &p - catalogue.data());
    const auto& item = pictures()[static_cast<std::size_t>(p.index)];
    ASSERT_TRUE(item.image);
    EXPECT_EQ(item.image->width, p.width);
    EXPECT_EQ(item.image->height, p.height);
    EXPECT_EQ(item.image->pixels.size(), static_cast<std::size_t>(p.width) * p.height);
    EXPECT_EQ(item.mode, p.mode);
  }
  for (const qv::assets::NamedPicture& p : qv::assets::namedPictures()) {
    SCOPED_TRACE(p.name);
    const QImage img = qv::assets::loadPicture(p.name);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), p.width);
    EXPECT_EQ(img.height(), p.height);
  }
  EXPECT_TRUE(qv::assets::loadPicture("no such picture").isNull());
}

TEST(Assets, OpaquePicturesCoverEveryPixel) {
  for (const qv::assets::ListPicture& p : qv::assets::pictureList()) {
    if (p.mode != DrawMode::Opaque) continue;
    SCOPED_TRACE(p.name);
    const Image& img = picture(p.index);
    EXPECT_TRUE(std::all_of(img.pixels.begin(), img.pixels.end(),
                            [](std::uint32_t px) { return alpha(px) == 255; }));
  }
  for (const qv::assets::NamedPicture& p : qv::assets::namedPictures()) {
    if (p.mode != DrawMode::Opaque) continue;
    SCOPED_TRACE(p.name);
    const QImage img = qv::assets::loadPicture(p.name);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) ASSERT_EQ(qAlpha(img.pixel(x, y)), 255);
  }
}

// Pieces blended over the board: see-through corners, a solid middle.
TEST(Assets, PiecesAreRoundWithTransparentCorners) {
  const int pieces[] = {0, 1, 29, 30, 47, 48, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 21, 37, 40};
  for (int index : pieces) {
    SCOPED_TRACE(qv::assets::pictureList()[static_cast<std::size_t>(index)].name);
    const Image& img = picture(index);
    const int r = img.width - 1, b = img.height - 1;
    EXPECT_EQ(alpha(img.at(0, 0)), 0);
    EXPECT_EQ(alpha(img.at(r, 0)), 0);
    EXPECT_EQ(alpha(img.at(0, b)), 0);
    EXPECT_EQ(alpha(img.at(r, b)), 0);
    EXPECT_EQ(alpha(img.at(img.width / 2, img.height / 2)), 255);
  }
  // The question panel: shadow and surroundings transparent, the card solid where texts go.
  const Image& panel = picture(2);
  EXPECT_EQ(alpha(panel.at(0, 0)), 0);
  EXPECT_EQ(alpha(panel.at(399, 0)), 0);
  EXPECT_EQ(alpha(panel.at(0, 299)), 0);
  EXPECT_EQ(alpha(panel.at(399, 299)), 0);
  for (int y : {27, 85, 125}) EXPECT_EQ(alpha(panel.at(187, y)), 255);
  // Every state of every round button is a disc on a transparent square.
  for (const qv::assets::ButtonPicture& b : qv::assets::buttonPictures()) {
    SCOPED_TRACE(b.name);
    const QImage strip = qv::assets::loadPicture(b.name);
    ASSERT_EQ(strip.width(), qv::assets::kButtonStates * b.face);
    for (int s = 0; s < qv::assets::kButtonStates; ++s) {
      const int x0 = s * b.face, x1 = x0 + b.face - 1;
      EXPECT_EQ(qAlpha(strip.pixel(x0, 0)), 0);
      EXPECT_EQ(qAlpha(strip.pixel(x1, b.face - 1)), 0);
      EXPECT_EQ(qAlpha(strip.pixel(x0 + b.face / 2, b.face / 2)), 255);
      EXPECT_EQ(qAlpha(strip.pixel(x0 + b.face / 2, 1)), 255);  // round, touching the edges
    }
  }
}

TEST(Assets, GlossOverlaysStayFaint) {
  for (auto [index, cap] : {std::pair{23, 74}, std::pair{26, 76}}) {
    const Image& img = picture(index);
    int most = 0;
    for (std::uint32_t px : img.pixels) most = std::max(most, alpha(px));
    EXPECT_LE(most, cap);
    EXPECT_GE(most, cap / 2);  // and still visible
  }
}

// The numbers are drawn on a scratch picture filled with RGB (15, 24, 64) and copied onto the
// panels at fixed places; there the panels must be that very colour, or the copy would show.
TEST(Assets, DigitsBlendIntoThePanels) {
  auto flat = [](const Image& img, int x0, int y0) {
    for (int y = y0; y < y0 + 25; ++y)
      for (int x = x0; x < x0 + 48; ++x)
        if ((img.at(x, y) & 0xFFFFFFu) != 0x0F1840u) return false;
    return true;
  };
  EXPECT_TRUE(flat(picture(22), 10, 15));
  EXPECT_TRUE(flat(picture(25), 11, 15));
  EXPECT_TRUE(flat(picture(25), 91, 15));

  // The digit strip: ten different light glyphs, each with black all round.
  const QImage digits = qv::assets::loadPicture(qv::assets::kDigits);
  std::array<QImage, 10> glyphs;
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    glyphs[static_cast<std::size_t>(d)] = digits.copy(16 * d, 0, 16, 25);
    int light = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QRgb px = digits.pixel(16 * d + x, y);
        if (x == 0 || x == 15 || y == 0 || y == 24) {
          EXPECT_EQ(px & 0xFFFFFFu, 0u);
        }
        if (qGray(px) > 200) ++light;
      }
    }
    EXPECT_GT(light, 20);
    for (int e = 0; e < d; ++e)
      EXPECT_NE(glyphs[static_cast<std::size_t>(e)], glyphs[static_cast<std::size_t>(d)]);
  }
}

// The points stand under the checkers: sampled at the middle of each checker column, next to
// the board's edge, the colours alternate along a row, and face the other colour across the
// board.
TEST(Assets, BoardPointsAlternateUnderTheCheckerColumns) {
  const int slotX[12] = {31, 84, 137, 190, 243, 296, 411, 464, 517, 570, 623, 676};
  for (int board : {27, 28, 39}) {
    SCOPED_TRACE(board);
    const Image& img = picture(board);
    auto mean = [&](int x0, int y0) {
      std::array<double, 3> m{0, 0, 0};
      for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 10; ++x)
          for (int c = 0; c < 3; ++c)
            m[static_cast<std::size_t>(c)] += (img.at(x, y) >> (16 - 8 * c)) & 0xFF;
      for (double& v : m) v /= 100;
      return m;
    };
    auto dist = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    };
    std::array<std::array<double, 3>, 12> top, bottom;
    for (int k = 0; k < 12; ++k) {
      top[static_cast<std::size_t>(k)] = mean(slotX[k] + 20, 40);
      bottom[static_cast<std::size_t>(k)] = mean(slotX[k] + 20, 551);
    }
    for (int k = 0; k + 2 < 12; ++k) {
      SCOPED_TRACE(k);
      const auto i = static_cast<std::size_t>(k);
      EXPECT_GT(dist(top[i], top[i + 1]), 40.0);
      EXPECT_LT(dist(top[i], top[i + 2]), 20.0);
      EXPECT_GT(dist(bottom[i], bottom[i + 1]), 40.0);
      EXPECT_GT(dist(top[i], bottom[i]), 40.0);
    }
  }
}

TEST(Assets, PlaceholdersMatchTheCatalogue) {
  const qv::platform::PictureList list = qv::assets::placeholderPictures();
  ASSERT_EQ(list.size(), qv::assets::pictureList().size());
  for (const qv::assets::ListPicture& p : qv::assets::pictureList()) {
    SCOPED_TRACE(p.name);
    const auto& item = list[static_cast<std::size_t>(p.index)];
    ASSERT_TRUE(item.image);
    EXPECT_EQ(item.image->width, p.width);
    EXPECT_EQ(item.image->height, p.height);
    EXPECT_EQ(item.mode, p.mode);
  }
}

}  // namespace
