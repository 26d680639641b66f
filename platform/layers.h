// The layered view: a view with its own bitmap and an ordered list of picture layers.
//
// This is plain data plus change notification. The Qt front end paints it; the headless
// simulator only keeps it, so tests can look at exactly what a player would see: which picture
// each layer shows, where, how opaque, in which order, and which texts were drawn on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace qv::platform {

enum class DrawMode : std::uint8_t { Opaque, Blend };

// A floating-point rectangle: left, top, right, bottom.
struct RectF {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RectF&) const = default;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// One picture of a picture list, with the draw mode stored with it.
struct PictureItem {
  std::shared_ptr<const Image> image;
  DrawMode mode = DrawMode::Blend;
};
using PictureList = std::vector<PictureItem>;

// Draws and measures text; each platform brings its own.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Draws utf8 text with its top-left corner at (x, y). smoothing 0..4: 0 draws unsmoothed, L > 0
  // renders at 2^L times the size and scales down.
  virtual void draw(Image& target, int x, int y, const std::string& utf8, const Font& font,
                    std::uint32_t argb, int smoothing) = 0;
  virtual int width(const std::string& utf8, const Font& font) = 0;
};

// A text drawn on a canvas, remembered so tests can read what was written.
struct TextOp {
  int x = 0, y = 0;
  std::string text;
  Font font;
  std::uint32_t argb = 0;
  int smoothing = 0;
};

// One drawing on a canvas since its base was set: a text, or a picture copied in.
struct CanvasOp {
  TextOp text;                         // when image is null
  std::shared_ptr<const Image> image;  // a copied picture, its top-left corner at (x, y)
  int x = 0, y = 0;
};

// How a canvas came to be, so that a painter can draw it again at another resolution: its base
// (an item of the picture list, or a plain colour) and the drawings on it, in order. Not exact
// once its pixels were changed directly.
struct CanvasRecipe {
  int picture = -1;  // the base picture, or -1 for a plain `fill`
  std::uint32_t fill = 0;
  std::vector<CanvasOp> ops;
  bool exact = true;
};

// A bitmap that is either a shared picture of the list or a picture of its own. Drawing on a
// shared picture copies it first.
class Canvas {
 public:
  explicit Canvas(TextRenderer* text = nullptr) : text_(text) {}

  const Image& image() const;
  int width() const { return image().width; }
  int height() const { return image().height; }
  // Index of the picture-list item last assigned (-1: none, or resized or filled since).
  int picture() const { return picture_; }
  const std::vector<TextOp>& texts() const { return texts_; }
  const CanvasRecipe& recipe() const { return recipe_; }
  // Bumped on every change; lets a painter cache what it made of the pixels.
  std::uint64_t version() const { return version_; }

  void assign(const PictureList& list, int index);
  void setSize(int w, int h, std::uint32_t fill = 0);
  void fill(std::uint32_t argb);
  void drawImage(const Image& src, int x, int y);  // copies pixels, alpha included
  void drawText(int x, int y, const std::string& utf8, const Font& font, std::uint32_t argb,
                int smoothing);
  int textWidth(const std::string& utf8, const Font& font) const;
  Image& pixels();  // mutable access for pixel work; counts as a change

 private:
  Image& own();
  TextRenderer* text_;
  std::shared_ptr<const Image> shared_;
  std::shared_ptr<Image> owned_;
  int picture_ = -1;
  std::vector<TextOp> texts_;
  CanvasRecipe recipe_;
  std::uint64_t version_ = 0;
};

class LayeredView;

class Layer {
 public:
  using MouseHandler = std::function<void(const MouseEvent&)>;

  Canvas& bitmap() { return bitmap_; }
  const Canvas& bitmap() const { return bitmap_; }
  int picture() const { return bitmap_.picture(); }
  DrawMode mode() const { return mode_; }
  std::uint8_t alpha() const { return alpha_; }
  const RectF& location() const { return rect_; }
  bool shown() const { return alpha_ > 0 && !rect_.empty(); }
  int index() const;

  // Shows an item of the view's picture list; takes its draw mode too.
  void setPicture(int index);
  void setMode(DrawMode m);
  void setAlpha(std::uint8_t a);
  void setLocation(const RectF& r);
  void moveTo(double x, double y);  // keeps the size of the picture
  void bringToFront();
  void changed();  // call after drawing on bitmap()

  // Mouse presses and moves inside the location go here first, then to the view's handler.
  void setMouseDown(MouseHandler h) { mouseDown_ = std::move(h); }
  void setMouseMove(MouseHandler h) { mouseMove_ = std::move(h); }
  bool takesMouse() const { return mouseDown_ || mouseMove_; }

 private:
  friend class LayeredView;
  explicit Layer(LayeredView* view, TextRenderer* text) : view_(view), bitmap_(text) {}
  LayeredView* view_;
  Canvas bitmap_;
  DrawMode mode_ = DrawMode::Blend;
  std::uint8_t alpha_ = 255;
  RectF rect_;
  MouseHandler mouseDown_, mouseMove_;
};

// Told of changes; the Qt widget repaints, the simulator wakes its loop.
class ViewObserver {
 public:
  virtual ~ViewObserver() = default;
  virtual void invalidated() = 0;  // something changed: paint at the next opportunity
  virtual void repaintNow() = 0;   // paint before returning
};

class LayeredView {
 public:
  // Handler of a mouse event on the view; `hit` is the topmost mouse-taking layer under the
  // pointer (already served), or nullptr.
  using MouseHandler = std::function<void(const MouseEvent&, Layer* hit)>;

  LayeredView(std::string name, int width, int height, const PictureList* pictures,
              TextRenderer* text);
  LayeredView(const LayeredView&) = delete;
  LayeredView& operator=(const LayeredView&) = delete;

  const std::string& name() const { return name_; }
  const PictureList& pictures() const { return *pictures_; }

  // Placement in the window, in logical pixels.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool visible() const { return visible_; }
  void setPosition(int x, int y);
  void setVisible(bool v);

  // The view's own bitmap, drawn under all layers at its top-left corner.
  Canvas& bitmap() { return bitmap_; }
  const Canvas& bitmap() const { return bitmap_; }

  int layerCount() const { return static_cast<int>(layers_.size()); }
  Layer& layer(int index) { return *layers_.at(static_cast<std::size_t>(index)); }
  const Layer& layer(int index) const { return *layers_.at(static_cast<std::size_t>(index)); }
  Layer& addLayer();  // on top
  Layer& insertLayer(int index);
  void removeLayer(int index);
  void clearLayers();
  int indexOf(const Layer& l) const;
  void bringToFront(int index);

  // Changes inside a begin/end bracket are announced once, at the outermost end.
  void beginUpdate();
  void endUpdate();
  void changed();
  void repaint();  // paint now
  std::uint64_t repaintCount() const { return repaints_; }

  void setMouseHandler(MouseHandler h) { mouse_ = std::move(h); }
  // Delivers an event: to the topmost layer that takes the mouse and contains the point, then
  // to the view's handler.
  void dispatchMouse(const MouseEvent& e);

  void setObserver(ViewObserver* o) { observer_ = o; }

 private:
  std::string name_;
  const PictureList* pictures_;
  TextRenderer* text_;
  int x_ = 0, y_ = 0, w_, h_;
  bool visible_ = false;
  Canvas bitmap_;
  std::vector<std::unique_ptr<Layer>> layers_;
  int updateDepth_ = 0;
  bool pending_ = false;
  std::uint64_t repaints_ = 0;
  MouseHandler mouse_;
  ViewObserver* observer_ = nullptr;
};

}  // namespace qv::platform
