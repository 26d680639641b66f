#include "platform/layers.h"

#include <algorithm>
#include <stdexcept>

namespace qv::platform {

namespace {
// Versions come from one counter, so a canvas made where a removed one lived never repeats a
// version a painter has cached.
std::uint64_t nextVersion() {
  static std::uint64_t counter = 0;
  return ++counter;
}

const Image& emptyImage() {
  static const Image kEmpty;
  return kEmpty;
}
}  // namespace

// ---- Canvas ----

const Image& Canvas::image() const {
  if (owned_) return *owned_;
  if (shared_) return *shared_;
  return emptyImage();
}

Image& Canvas::own() {
  if (!owned_) owned_ = std::make_shared<Image>(shared_ ? *shared_ : Image());
  shared_.reset();
  version_ = nextVersion();
  return *owned_;
}

void Canvas::assign(const PictureList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) throw std::out_of_range("picture index");
  shared_ = list[static_cast<std::size_t>(index)].image;
  owned_.reset();
  picture_ = index;
  texts_.clear();
  recipe_ = CanvasRecipe{index, 0, {}, true};
  version_ = nextVersion();
}

void Canvas::setSize(int w, int h, std::uint32_t fillColour) {
  shared_.reset();
  owned_ = std::make_shared<Image>(std::max(w, 0), std::max(h, 0), fillColour);
  picture_ = -1;
  texts_.clear();
  recipe_ = CanvasRecipe{-1, fillColour, {}, true};
  version_ = nextVersion();
}

void Canvas::fill(std::uint32_t argb) {
  Image& img = own();
  std::fill(img.pixels.begin(), img.pixels.end(), argb);
  picture_ = -1;
  texts_.clear();
  recipe_ = CanvasRecipe{-1, argb, {}, true};
}

void Canvas::drawImage(const Image& src, int x, int y) {
  Image& img = own();
  for (int sy = 0; sy < src.height; ++sy) {
    int ty = y + sy;
    if (ty < 0 || ty >= img.height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      int tx = x + sx;
      if (tx < 0 || tx >= img.width) continue;
      img.at(tx, ty) = src.at(sx, sy);
    }
  }
  recipe_.ops.push_back(CanvasOp{{}, std::make_shared<const Image>(src), x, y});
}

void Canvas::drawText(int x, int y, const std::string& utf8, const Font& font, std::uint32_t argb,
                      int smoothing) {
  smoothing = std::clamp(smoothing, 0, 4);
  Image& img = own();
  if (text_) text_->draw(img, x, y, utf8, font, argb, smoothing);
  texts_.push_back(TextOp{x, y, utf8, font, argb, smoothing});
  recipe_.ops.push_back(CanvasOp{texts_.back(), nullptr, 0, 0});
}

int Canvas::textWidth(const std::string& utf8, const Font& font) const {
  return text_ ? text_->width(utf8, font) : 0;
}

Image& Canvas::pixels() {
  recipe_.exact = false;
  return own();
}

// ---- Layer ----

int Layer::index() const {
  return view_->indexOf(*this);
}

void Layer::setPicture(int index) {
  bitmap_.assign(view_->pictures(), index);
  mode_ = view_->pictures()[static_cast<std::size_t>(index)].mode;
  changed();
}

void Layer::setMode(DrawMode m) {
  if (mode_ == m) return;
  mode_ = m;
  changed();
}

void Layer::setAlpha(std::uint8_t a) {
  if (alpha_ == a) return;
  alpha_ = a;
  changed();
}

void Layer::setLocation(const RectF& r) {
  if (rect_ == r) return;
  rect_ = r;
  changed();
}

void Layer::moveTo(double x, double y) {
  setLocation(RectF{x, y, x + bitmap_.width(), y + bitmap_.height()});
}

void Layer::bringToFront() {
  view_->bringToFront(index());
}

void Layer::changed() {
  view_->changed();
}

// ---- LayeredView ----

LayeredView::LayeredView(std::string name, int width, int height, const PictureList* pictures,
                         TextRenderer* text)
    : name_(std::move(name)),
      pictures_(pictures),
      text_(text),
      w_(width),
      h_(height),
      bitmap_(text) {
  bitmap_.setSize(width, height);
}

void LayeredView::setPosition(int x, int y) {
  x_ = x;
  y_ = y;
  changed();
}

void LayeredView::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

Layer& LayeredView::addLayer() {
  return insertLayer(layerCount());
}

Layer& LayeredView::insertLayer(int index) {
  if (index < 0 || index > layerCount()) throw std::out_of_range("layer index");
  auto it = layers_.insert(layers_.begin() + index, std::unique_ptr<Layer>(new Layer(this, text_)));
  changed();
  return **it;
}

void LayeredView::removeLayer(int index) {
  if (index < 0 || index >= layerCount()) throw std::out_of_range("layer index");
  layers_.erase(layers_.begin() + index);
  changed();
}

void LayeredView::clearLayers() {
  layers_.clear();
  changed();
}

int LayeredView::indexOf(const Layer& l) const {
  for (int i = 0; i < layerCount(); ++i)
    if (layers_[static_cast<std::size_t>(i)].get() == &l) return i;
  return -1;
}

void LayeredView::bringToFront(int index) {
  if (index < 0 || index >= layerCount()) throw std::out_of_range("layer index");
  auto moved = std::move(layers_[static_cast<std::size_t>(index)]);
  layers_.erase(layers_.begin() + index);
  layers_.push_back(std::move(moved));
  changed();
}

void LayeredView::beginUpdate() {
  ++updateDepth_;
}

void LayeredView::endUpdate() {
  if (updateDepth_ > 0) --updateDepth_;
  if (updateDepth_ == 0 && pending_) {
    pending_ = false;
    if (observer_) observer_->invalidated();
  }
}

void LayeredView::changed() {
  if (updateDepth_ > 0) {
    pending_ = true;
    return;
  }
  if (observer_) observer_->invalidated();
}

void LayeredView::repaint() {
  ++repaints_;
  pending_ = false;
  if (observer_) observer_->repaintNow();
}

void LayeredView::dispatchMouse(const MouseEvent& e) {
  Layer* hit = nullptr;
  for (int i = layerCount() - 1; i >= 0; --i) {
    Layer& l = layer(i);
    if (l.takesMouse() && !l.location().empty() && l.location().contains(e.x, e.y)) {
      hit = &l;
      break;
    }
  }
  if (hit) {
    // A layer has a press handler and a move handler: a release is nobody's press.
    static const std::function<void(const MouseEvent&)> kNone;
    const auto& h = e.action == MouseAction::Move   ? hit->mouseMove_
                    : e.action == MouseAction::Down ? hit->mouseDown_
                                                    : kNone;
    // Keep the handler alive even if it removes its own layer.
    if (h) {
      auto copy = h;
      copy(e);
    }
    // The handler may have removed the layer it was called for.
    bool alive = false;
    for (const auto& l : layers_) alive = alive || l.get() == hit;
    if (!alive) hit = nullptr;
  }
  if (mouse_) {
    auto copy = mouse_;
    copy(e, hit);
  }
}

}  // namespace qv::platform
