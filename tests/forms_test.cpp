// The main window's own Qt controls on the offscreen platform: the round buttons and the
// start-up progress bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "forms/widgets.h"
#include "platform/qt/environment.h"

namespace qv::forms {
namespace {

// A strip of four 40 x 40 states, each one plain colour inside its circle.
constexpr QRgb kStateColours[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};

QImage stateStrip() {
  QImage strip(4 * 40, 40, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  for (int s = 0; s < 4; ++s)
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if ((x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) <= 400)
          strip.setPixel(40 * s + x, y, kStateColours[s]);
  return strip;
}

QRgb centreOf(QWidget& w) {
  return w.grab().toImage().pixel(w.width() / 2, w.height() / 2) | 0xFF000000u;
}

TEST(RoundButton, OnlyPressesInsideTheCircleClick) {
  QWidget parent;
  RoundButton b(stateStrip(), 40, QSize(46, 49), &parent);
  int clicks = 0;
  QObject::connect(&b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  struct Case {
    QPoint at;
    bool clicks;
  };
  const Case cases[] = {
      {{23, 24}, true},   // the centre
      {{23, 6}, true},    // just inside the top of the circle
      {{42, 24}, true},   // just inside its right edge
      {{2, 2}, false},    // the corner of the box
      {{44, 47}, false},  // the opposite corner
      {{23, 2}, false},   // above the circle
  };
  for (const Case& c : cases) {
    const int before = clicks;
    QTest::mouseClick(&b, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.at.x() << "," << c.at.y();
  }
}

TEST(RoundButton, DrawsTheImageOfItsState) {
  QWidget parent;
  RoundButton b(stateStrip(), 40, QSize(44, 44), &parent);
  EXPECT_EQ(b.state(), RoundButton::Normal);
  EXPECT_EQ(centreOf(b), kStateColours[RoundButton::Normal]);
  b.setDown(true);
  EXPECT_EQ(b.state(), RoundButton::Pressed);
  EXPECT_EQ(centreOf(b), kStateColours[RoundButton::Pressed]);
  b.setDown(false);
  b.setEnabled(false);
  EXPECT_EQ(centreOf(b), kStateColours[RoundButton::Disabled]);
}

TEST(Gauge, FillsItsShareFromTheLeftAndClampsAt100) {
  QWidget parent;
  Gauge g(&parent);
  g.resize(200, 13);
  struct Case {
    int set, shown, lastBarColumn;
  };
  for (const Case c : {Case{0, 0, -1}, Case{51, 51, 101}, Case{108, 100, 199}, Case{-5, 0, -1}}) {
    g.setProgress(c.set);
    EXPECT_EQ(g.progress(), c.shown);
    const QImage img = g.grab().toImage();
    if (c.lastBarColumn >= 0) {
      EXPECT_EQ(img.pixel(c.lastBarColumn, 6), Gauge::kBar) << c.set;
    }
    if (c.lastBarColumn < 199) {
      EXPECT_EQ(img.pixel(c.lastBarColumn + 1, 6), Gauge::kGround) << c.set;
    }
  }
}

}  // namespace
}  // namespace qv::forms

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qv::platform::qt::prepareEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
