#include "platform/qt/stage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "platform/qt/board_widget.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/text_renderer.h"

namespace qv::platform::qt {
namespace {

TEST(Stage, FillsTheWindowAtOneScaleCentred) {
  struct Case {
    QSize window;
    double dpr;
    std::optional<double> fixed;
    double scale;
    QPoint origin;  // device pixels
  };
  const Case cases[] = {
      {{1024, 768}, 1, {}, 1.0, {0, 0}},
      {{1920, 1440}, 1, {}, 1.875, {0, 0}},
      {{1920, 1080}, 1, {}, 1.40625, {240, 0}},
      {{1920, 1080}, 2, {}, 1.40625, {480, 0}},  // a 3840 x 2160 screen at ratio 2
      {{900, 700}, 1, {}, 900 / 1024.0, {0, 12}},
      {{1920, 1080}, 1, 1.0, 1.0, {448, 156}},  // --scale=1: the original size, centred
      {{1025, 769}, 1, 1.0, 1.0, {0, 0}},       // odd margins truncate
  };
  for (const Case& c : cases) {
    Stage st;
    st.setFixedScale(c.fixed);
    st.fit(c.window, c.dpr);
    EXPECT_DOUBLE_EQ(st.scale(), c.scale) << c.window.width() << "x" << c.window.height();
    EXPECT_EQ(st.deviceOrigin(), c.origin) << c.window.width() << "x" << c.window.height();
  }
}

// Every device pixel maps back to the logical pixel painted on it, at scales that do not divide
// evenly, so a press lands where the player sees it.
TEST(Stage, MapsDevicePixelsBackExactly) {
  for (const auto& [w, dpr] : {std::pair{QSize(1920, 1440), 1.0}, std::pair{QSize(1920, 1080), 2.0},
                               std::pair{QSize(900, 700), 1.0}, std::pair{QSize(1366, 768), 1.5}}) {
    Stage st;
    st.fit(w, dpr);
    for (int d = st.deviceX(0); d < st.deviceX(Stage::kWidth); ++d) {
      const int x = st.logicalX(d);
      ASSERT_LE(st.deviceX(x), d) << "device " << d;
      ASSERT_GT(st.deviceX(x + 1), d) << "device " << d;
    }
    for (int d = st.deviceY(0); d < st.deviceY(Stage::kHeight); ++d) {
      const int y = st.logicalY(d);
      ASSERT_LE(st.deviceY(y), d);
      ASSERT_GT(st.deviceY(y + 1), d);
    }
  }
}

// A widget placed in logical pixels follows the window; a child follows its parent, also when
// it was placed before its parent.
TEST(Stage, PlacedWidgetsFollowEveryChangeOfScale) {
  QWidget window;
  window.resize(1024, 768);
  Stage st;
  st.fit(window.size(), 1);
  QWidget panel(&window);
  QWidget button(&panel);
  st.place(&button, QRect(33, 0, 44, 44));
  st.place(&panel, QRect(300, 400, 137, 44));
  EXPECT_EQ(panel.geometry(), QRect(300, 400, 137, 44));
  EXPECT_EQ(button.geometry(), QRect(33, 0, 44, 44));
  int told = 0;
  st.addListener(&told, [&] { ++told; });

  st.fit(QSize(2048, 1536), 1);
  EXPECT_EQ(panel.geometry(), QRect(600, 800, 274, 88));
  EXPECT_EQ(button.geometry(), QRect(66, 0, 88, 88));
  EXPECT_EQ(told, 1);
  st.fit(QSize(2048, 1536), 1);  // nothing changed
  EXPECT_EQ(told, 1);
  EXPECT_EQ(st.placeOf(&button), QRect(333, 400, 44, 44));
}

std::shared_ptr<const Image> solid(int w, int h, std::uint32_t argb) {
  return std::make_shared<const Image>(w, h, argb);
}

// A view on a stage at s = 1.875: what is painted on a device pixel is what a press on that pixel
// hits, and the pictures come from the source drawn for that scale, not from 1x scaled up.
class ScaledViewTest : public ::testing::Test {
 protected:
  ScaledViewTest()
      : pictures_{{solid(758, 600, 0xFF0000FF), DrawMode::Opaque},
                  {solid(51, 51, 0xFFFF0000), DrawMode::Blend}},
        view_("board", 758, 600, &pictures_, &text_) {
    window_.resize(1920, 1440);
    stage_.fit(window_.size(), 1);
    view_.bitmap().assign(pictures_, 0);
    checker_ = &view_.addLayer();
    checker_->setPicture(1);
    checker_->moveTo(296, 30);
    view_.setPosition(133, 84);
    view_.setVisible(true);
    source_.list = [this](int index, double k) {
      asked_ = k;
      // The sharper board is green where the 1x board is blue; no sharper checker.
      QImage green(1516, 1200, QImage::Format_RGB32);
      green.fill(QColor(0, 255, 0));
      return index == 0 ? green : QImage();
    };
    widget_ = std::make_unique<BoardWidget>(view_, &window_, &stage_, &source_);
  }

  QtTextRenderer text_;
  PictureList pictures_;
  LayeredView view_;
  QWidget window_;
  Stage stage_;
  PictureSources source_;
  double asked_ = 0;
  Layer* checker_ = nullptr;
  std::unique_ptr<BoardWidget> widget_;
};

TEST_F(ScaledViewTest, PaintAndMouseAgreeOnEveryDevicePixel) {
  EXPECT_EQ(widget_->geometry(), QRect(249, 158, 1422, 1125));  // 133 x 1.875 = 249.4 ...
  const QImage img = widget_->grab().toImage();
  EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(0, 255, 0));
  EXPECT_NEAR(asked_, 1.875, 0.01);

  std::vector<MouseEvent> onChecker;
  checker_->setMouseDown([&](const MouseEvent& e) { onChecker.push_back(e); });
  view_.setMouseHandler([](const MouseEvent&, Layer*) {});
  // Along a row through the checker: red pixels and presses on the checker are the same pixels.
  const int row = stage_.deviceY(84 + 30 + 25) - widget_->y();
  for (int x = 0; x < img.width(); ++x) {
    const bool red = QColor(img.pixel(x, row)) == QColor(255, 0, 0);
    onChecker.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x + 0.5, row + 0.5),
                      QPointF(x + 0.5, row + 0.5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget_.get(), &press);
    ASSERT_EQ(!onChecker.empty(), red) << "x=" << x;
    if (red) {
      EXPECT_GE(onChecker[0].x, 296);
      EXPECT_LT(onChecker[0].x, 296 + 51);
    }
  }
}

TEST_F(ScaledViewTest, ResizingLaysTheViewOutAgain) {
  stage_.fit(QSize(900, 700), 1);
  const double s = 900 / 1024.0;
  EXPECT_EQ(widget_->geometry().topLeft(),
            QPoint(static_cast<int>(133 * s + 0.5), 12 + static_cast<int>(84 * s + 0.5)));
  EXPECT_NEAR(widget_->width(), 758 * s, 1.0);
  // The 1x picture is scaled down; no sharper one is asked for.
  asked_ = 0;
  widget_->grab();
  EXPECT_EQ(asked_, 0);
}

// A number field is put together again from the sharper digit strip, tinted, not scaled up.
TEST_F(ScaledViewTest, NumbersAreDrawnAgainFromTheSharperStrip) {
  Image number(48, 25, 0xFF0F1840u);  // at 1x only the ground: nothing to scale up
  number.madeOf = std::make_shared<const PictureCells>(
      PictureCells{"digits", 160, 0xFF0F1840u, 256, 128, 0, {{16, 0, 16, 25, 16, 0}}});
  std::string askedFor;
  source_.named = [&](const std::string& name, double) {
    askedFor = name;
    QImage strip(320, 50, QImage::Format_RGB32);  // 2x, glyph pixels white
    strip.fill(Qt::white);
    return strip;
  };
  checker_->bitmap().setSize(48, 25, 0xFF000000u);
  checker_->bitmap().drawImage(number, 0, 0);
  checker_->changed();
  const QImage img = widget_->grab().toImage();
  EXPECT_EQ(askedFor, "digits");
  const QPoint cell(stage_.deviceX(133 + 296 + 24) - widget_->x(),
                    stage_.deviceY(84 + 30 + 12) - widget_->y());
  EXPECT_EQ(QColor(img.pixel(cell)), QColor(255, 127, 0));  // the glyph, tinted
  const QPoint ground(stage_.deviceX(133 + 296 + 40) - widget_->x(), cell.y());
  EXPECT_EQ(QColor(img.pixel(ground)), QColor(15, 24, 64));
}

TEST(QtPlatformStage, TheGameSeesTheStageAndTheWindowShowsIt) {
  QtPlatform p;
  EXPECT_EQ(p.screen().width, Stage::kWidth);
  EXPECT_EQ(p.screen().height, Stage::kHeight);
  p.showMainWindow();  // 1280 x 1024: s = 1.25, centred vertically
  EXPECT_DOUBLE_EQ(p.stage().scale(), 1.25);
  PictureList none;
  LayeredView& v = p.createView("board", 200, 100, &none);
  v.setPosition(112, 84);
  v.setVisible(true);
  EXPECT_EQ(p.widgetOf(v)->geometry(), QRect(140, 32 + 105, 250, 125));
  p.mainWindow().resize(1024, 768);  // the window manager makes it smaller
  EXPECT_EQ(p.widgetOf(v)->geometry(), QRect(112, 84, 200, 100));
}

}  // namespace
}  // namespace qv::platform::qt
