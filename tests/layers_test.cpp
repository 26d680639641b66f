#include <gtest/gtest.h>

#include <string>

#include "platform/layers.h"
#include "platform/sim/sim.h"

namespace qv::platform {
namespace {

struct CountingObserver : ViewObserver {
  int invalidations = 0, repaints = 0;
  void invalidated() override { ++invalidations; }
  void repaintNow() override { ++repaints; }
};

PictureList twoPictures() {
  PictureList list;
  list.push_back({std::make_shared<Image>(51, 51, 0xFFFFFFFFu), DrawMode::Blend});
  list.push_back({std::make_shared<Image>(48, 48, 0xFF000000u), DrawMode::Opaque});
  return list;
}

TEST(LayeredView, OrderInsertRemoveAndFront) {
  sim::SimTextRenderer text;
  PictureList pics = twoPictures();
  LayeredView v("board", 758, 600, &pics, &text);
  Layer& a = v.addLayer();
  Layer& b = v.addLayer();
  Layer& c = v.insertLayer(1);
  EXPECT_EQ(a.index(), 0);
  EXPECT_EQ(c.index(), 1);
  EXPECT_EQ(b.index(), 2);
  a.bringToFront();
  EXPECT_EQ(c.index(), 0);
  EXPECT_EQ(a.index(), 2);
  v.removeLayer(0);
  EXPECT_EQ(v.layerCount(), 2);
  EXPECT_EQ(b.index(), 0);

  b.setPicture(1);
  EXPECT_EQ(b.picture(), 1);
  EXPECT_EQ(b.mode(), DrawMode::Opaque);  // the picture's own mode
  b.moveTo(355, 276);
  EXPECT_EQ(b.location(), (RectF{355, 276, 403, 324}));
  b.setLocation(RectF{10, 10, 10, 10});
  EXPECT_FALSE(b.shown());  // zero size hides
}

TEST(LayeredView, UpdateBracketAnnouncesOnce) {
  sim::SimTextRenderer text;
  PictureList pics = twoPictures();
  LayeredView v("board", 100, 100, &pics, &text);
  CountingObserver obs;
  v.setObserver(&obs);
  Layer& l = v.addLayer();
  EXPECT_EQ(obs.invalidations, 1);
  v.beginUpdate();
  v.beginUpdate();
  l.setAlpha(10);
  l.moveTo(5, 5);
  v.endUpdate();
  EXPECT_EQ(obs.invalidations, 1);
  v.endUpdate();
  EXPECT_EQ(obs.invalidations, 2);
  l.setAlpha(10);  // no change, no announcement
  EXPECT_EQ(obs.invalidations, 2);
  v.repaint();
  EXPECT_EQ(obs.repaints, 1);
}

TEST(LayeredView, MouseGoesToTheTopLayerThenTheView) {
  sim::SimTextRenderer text;
  PictureList pics = twoPictures();
  LayeredView v("board", 758, 600, &pics, &text);
  std::string log;
  Layer& cube = v.addLayer();
  cube.setPicture(1);
  cube.moveTo(355, 276);
  cube.setMouseDown([&](const MouseEvent&) { log += "cube "; });
  Layer& over = v.addLayer();  // no mouse handler: presses go through it
  over.setPicture(0);
  over.moveTo(360, 280);
  v.setMouseHandler([&](const MouseEvent& e, Layer* hit) {
    log += hit == &cube ? "view(cube) " : "view ";
    log += std::to_string(e.x) + " ";
  });
  v.dispatchMouse(MouseEvent{MouseAction::Down, MouseButton::Left, {}, 370, 290});
  v.dispatchMouse(MouseEvent{MouseAction::Down, MouseButton::Left, {}, 10, 10});
  EXPECT_EQ(log, "cube view(cube) 370 view 10 ");

  // A layer handler that removes its own layer leaves the view a null hit.
  log.clear();
  cube.setMouseDown([&](const MouseEvent&) { v.removeLayer(0); });
  v.dispatchMouse(MouseEvent{MouseAction::Down, MouseButton::Left, {}, 370, 290});
  EXPECT_EQ(log, "view 370 ");
}

TEST(Canvas, DrawingOnASharedPictureCopiesIt) {
  sim::SimTextRenderer text;
  PictureList pics = twoPictures();
  LayeredView v("panel", 100, 100, &pics, &text);
  Layer& l = v.addLayer();
  l.setPicture(0);
  const auto before = l.bitmap().version();
  l.bitmap().drawText(30, 27, "Game loaded", Font{"Arial", 10, true}, 0xFFD0D0FFu, 2);
  EXPECT_GT(l.bitmap().version(), before);
  EXPECT_EQ(pics[0].image->at(0, 0), 0xFFFFFFFFu);  // the list's picture is untouched
  ASSERT_EQ(l.bitmap().texts().size(), 1u);
  EXPECT_EQ(l.bitmap().texts()[0].text, "Game loaded");
  EXPECT_EQ(l.bitmap().texts()[0].smoothing, 2);
  EXPECT_GT(l.bitmap().textWidth("Game loaded", Font{"Arial", 10, true}), 0);
  l.bitmap().drawImage(*pics[1].image, 45, 45);
  EXPECT_EQ(l.bitmap().image().at(50, 50), 0xFF000000u);
  EXPECT_EQ(l.bitmap().image().at(44, 44), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace qv::platform
