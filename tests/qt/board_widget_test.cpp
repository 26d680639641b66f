#include "platform/qt/board_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <cstdlib>
#include <memory>

#include "platform/qt/text_renderer.h"
#include "test_support.h"

namespace qv::platform::qt {
namespace {

std::shared_ptr<const Image> solid(int w, int h, std::uint32_t argb) {
  return std::make_shared<const Image>(w, h, argb);
}

bool near(QRgb got, int r, int g, int b) {
  return std::abs(qRed(got) - r) <= 3 && std::abs(qGreen(got) - g) <= 3 &&
         std::abs(qBlue(got) - b) <= 3;
}

// A 60 x 20 view on blue: red (opaque) at 0..19, half-transparent green (blended) at 10..29,
// transparent white drawn opaque at half the layer's alpha at 40..59, and a zero-size layer.
class BoardWidgetTest : public ::testing::Test {
 protected:
  BoardWidgetTest()
      : pictures_{{solid(20, 20, 0xFFFF0000), DrawMode::Opaque},
                  {solid(20, 20, 0x8000FF00), DrawMode::Blend},
                  {solid(20, 20, 0x00FFFFFF), DrawMode::Opaque}},
        view_("test", 60, 20, &pictures_, &text_) {
    view_.bitmap().fill(0xFF0000FF);
    red_ = &view_.addLayer();
    red_->setPicture(0);
    red_->moveTo(0, 0);
    green_ = &view_.addLayer();
    green_->setPicture(1);
    green_->moveTo(10, 0);
    white_ = &view_.addLayer();
    white_->setPicture(2);
    white_->moveTo(40, 0);
    white_->setAlpha(128);
    Layer& empty = view_.addLayer();
    empty.setPicture(0);
    empty.setLocation(RectF{30, 0, 30, 20});
    view_.setPosition(5, 7);
    view_.setVisible(true);
    parent_.resize(100, 100);
    widget_ = std::make_unique<BoardWidget>(view_, &parent_);
  }

  QImage grab() { return widget_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QtTextRenderer text_;
  PictureList pictures_;
  LayeredView view_;
  QWidget parent_;
  std::unique_ptr<BoardWidget> widget_;
  Layer* red_ = nullptr;
  Layer* green_ = nullptr;
  Layer* white_ = nullptr;
};

TEST_F(BoardWidgetTest, PaintsTheBitmapThenLayersInOrderWithAlpha) {
  EXPECT_EQ(widget_->geometry(), QRect(5, 7, 60, 20));
  EXPECT_FALSE(widget_->isHidden());
  struct Case {
    int x;
    int r, g, b;
  };
  const Case before[] = {
      {5, 255, 0, 0},      // red
      {15, 127, 128, 0},   // half green over red
      {25, 0, 128, 127},   // half green over blue
      {30, 0, 0, 255},     // blue: the zero-size layer draws nothing
      {35, 0, 0, 255},     // blue
      {45, 128, 128, 255}  // white, its own alpha ignored, at half the layer's alpha
  };
  QImage img = grab();
  ASSERT_EQ(img.size(), QSize(60, 20));
  for (const Case& c : before)
    EXPECT_TRUE(near(img.pixel(c.x, 10), c.r, c.g, c.b))
        << "x=" << c.x << " got " << std::hex << img.pixel(c.x, 10);

  // Red to the front: it now covers the green where they overlap.
  red_->bringToFront();
  img = grab();
  EXPECT_TRUE(near(img.pixel(15, 10), 255, 0, 0));
  EXPECT_TRUE(near(img.pixel(25, 10), 0, 128, 127));
}

// A repaint with nothing changed converts nothing; a changed canvas shows its new pixels.
TEST_F(BoardWidgetTest, CachesConversionsUntilACanvasChanges) {
  grab();
  const std::uint64_t first = widget_->conversions();
  EXPECT_GT(first, 0u);
  grab();
  EXPECT_EQ(widget_->conversions(), first);

  // The first change gives the layer pixels of its own, the second changes those in place.
  red_->bitmap().fill(0xFFFFFF00);
  red_->changed();
  EXPECT_TRUE(near(grab().pixel(5, 10), 255, 255, 0));
  EXPECT_GT(widget_->conversions(), first);
  red_->bitmap().fill(0xFF00FFFF);
  red_->changed();
  EXPECT_TRUE(near(grab().pixel(5, 10), 0, 255, 255));
}

// Collects the regions of the paint events a widget receives.
class PaintSpy : public QObject {
 public:
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(e)->region();
      ++paints;
    }
    return false;
  }
};

// A moved layer repaints where it was and where it is, not the whole view.
TEST_F(BoardWidgetTest, RepaintsOnlyWhatChanged) {
  parent_.show();
  PaintSpy spy;
  widget_->installEventFilter(&spy);
  ASSERT_TRUE(test::runUntil([&] { return spy.paints > 0; }, 2000));
  test::runFor(20);

  spy.painted = QRegion();
  spy.paints = 0;
  view_.beginUpdate();
  green_->moveTo(41, 0);
  green_->moveTo(40, 0);
  view_.endUpdate();
  ASSERT_TRUE(test::runUntil([&] { return spy.paints > 0; }, 2000));
  EXPECT_TRUE(spy.painted.contains(QPoint(12, 5)));  // where it was
  EXPECT_TRUE(spy.painted.contains(QPoint(29, 19)));
  EXPECT_TRUE(spy.painted.contains(QPoint(40, 0)));  // where it is
  EXPECT_TRUE(spy.painted.contains(QPoint(59, 19)));
  EXPECT_FALSE(spy.painted.contains(QPoint(2, 5)));  // untouched
  const QImage img = grab();
  EXPECT_TRUE(near(img.pixel(15, 10), 255, 0, 0));
  EXPECT_TRUE(near(img.pixel(25, 10), 0, 0, 255));

  // Painting at once (a flight's frame) paints only what changed, too.
  spy.painted = QRegion();
  spy.paints = 0;
  green_->moveTo(41, 0);
  view_.repaint();
  EXPECT_GT(spy.paints, 0);
  EXPECT_TRUE(spy.painted.contains(QPoint(40, 0)));
  EXPECT_FALSE(spy.painted.contains(QPoint(2, 5)));

  // A change of the view's own bitmap repaints everything.
  spy.painted = QRegion();
  spy.paints = 0;
  view_.bitmap().fill(0xFF000000);
  view_.changed();
  ASSERT_TRUE(test::runUntil([&] { return spy.paints > 0; }, 2000));
  EXPECT_TRUE(spy.painted.contains(QRect(0, 0, 60, 20)));
}

TEST_F(BoardWidgetTest, FollowsTheViewsPlaceAndVisibility) {
  view_.setPosition(20, 30);
  EXPECT_EQ(widget_->geometry(), QRect(20, 30, 60, 20));
  view_.setVisible(false);
  EXPECT_TRUE(widget_->isHidden());
  view_.setVisible(true);
  EXPECT_FALSE(widget_->isHidden());
}

TEST_F(BoardWidgetTest, MouseGoesToTheTopmostLayerWithButtonAndModifiers) {
  std::vector<MouseEvent> onGreen;
  std::vector<std::pair<MouseEvent, Layer*>> onView;
  green_->setMouseDown([&](const MouseEvent& e) { onGreen.push_back(e); });
  view_.setMouseHandler([&](const MouseEvent& e, Layer* hit) { onView.emplace_back(e, hit); });

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(15.6, 5.2), QPointF(15.6, 5.2),
                    Qt::RightButton, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
  QApplication::sendEvent(widget_.get(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton,
                      Qt::NoButton, Qt::AltModifier);
  QApplication::sendEvent(widget_.get(), &release);

  ASSERT_EQ(onGreen.size(), 1u);
  EXPECT_EQ(onGreen[0].button, MouseButton::Right);
  EXPECT_EQ(onGreen[0].mods, (KeyMods{true, true, false}));
  EXPECT_EQ(onGreen[0].x, 15);
  EXPECT_EQ(onGreen[0].y, 5);
  ASSERT_EQ(onView.size(), 2u);
  EXPECT_EQ(onView[0].second, green_);
  EXPECT_EQ(onView[1].first.action, MouseAction::Up);
  EXPECT_EQ(onView[1].first.button, MouseButton::Left);
  EXPECT_EQ(onView[1].first.mods, (KeyMods{false, false, true}));
  EXPECT_EQ(onView[1].second, nullptr);
}

}  // namespace
}  // namespace qv::platform::qt
