#include "platform/qt/board_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <set>

#include "platform/qt/text_renderer.h"

namespace qv::platform::qt {

namespace {

int roundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

KeyMods modsOf(Qt::KeyboardModifiers m) {
  return KeyMods{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                 m.testFlag(Qt::AltModifier)};
}

MouseButton buttonOf(Qt::MouseButton b, Qt::MouseButtons held) {
  if (b == Qt::NoButton) {  // a move: report the button held, left first
    if (held & Qt::LeftButton) return MouseButton::Left;
    if (held & Qt::RightButton) return MouseButton::Right;
    if (held & Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
  }
  if (b == Qt::RightButton) return MouseButton::Right;
  if (b == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

}  // namespace

BoardWidget::BoardWidget(LayeredView& view, QWidget* parent, Stage* stage,
                         const PictureSources* pictures)
    : QWidget(parent), view_(view), stage_(stage), pictures_(pictures) {
  if (!stage_) {
    ownStage_ = std::make_unique<Stage>();
    ownStage_->setFixedScale(1.0);
    ownStage_->fit(QSize(Stage::kWidth, Stage::kHeight), 1.0);
    stage_ = ownStage_.get();
  }
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  view_.setObserver(this);
  stage_->addListener(this, [this] { stageChanged(); });
  syncToView();
  stageChanged();
}

BoardWidget::~BoardWidget() {
  stage_->removeListener(this);
  view_.setObserver(nullptr);
}

void BoardWidget::stageChanged() {
  // Where the view's pixels do not fill whole window pixels, the controls under it show at the
  // edges: only a widget its pixels cover exactly paints opaquely.
  const QRectF logical(view_.x(), view_.y(), view_.width(), view_.height());
  const QRect device = stage_->deviceRect(logical);
  const QRect window = stage_->windowRect(logical);
  const double dpr = stage_->dpr();
  const bool exact = QRectF(device) == QRectF(window.x() * dpr, window.y() * dpr,
                                              window.width() * dpr, window.height() * dpr);
  setAttribute(Qt::WA_OpaquePaintEvent, exact);
  paintedOnce_ = false;
  update();
}

QRect BoardWidget::screenRect(const RectF& r) {
  if (r.empty()) return {};
  const int l = roundHalfEven(r.left), t = roundHalfEven(r.top);
  const int rr = roundHalfEven(r.right), b = roundHalfEven(r.bottom);
  if (rr <= l || b <= t) return {};
  return QRect(l, t, rr - l, b - t);
}

void BoardWidget::syncToView() {
  const QRect logical(view_.x(), view_.y(), view_.width(), view_.height());
  if (stage_->placeOf(this) != logical) {
    stage_->place(this, logical);
    stageChanged();
  }
  if (isHidden() == view_.visible()) setVisible(view_.visible());
}

QRect BoardWidget::toWidget(const QRect& r) const {
  if (stage_->identity()) return r;
  const QRect w = stage_->windowRect(QRectF(r.translated(view_.x(), view_.y())));
  return w.translated(-pos());
}

std::vector<BoardWidget::Drawn> BoardWidget::snapshot() const {
  std::vector<Drawn> s;
  s.reserve(static_cast<std::size_t>(view_.layerCount()) + 1);
  const Canvas& bg = view_.bitmap();
  s.push_back(Drawn{&bg, &bg.image(), bg.version(), QRect(0, 0, view_.width(), view_.height()), 255,
                    DrawMode::Opaque});
  for (int i = 0; i < view_.layerCount(); ++i) {
    const Layer& l = view_.layer(i);
    const Canvas& c = l.bitmap();
    Drawn d{&c, &c.image(), c.version(), screenRect(l.location()), l.alpha(), l.mode()};
    if (d.alpha == 0 || c.image().empty()) d.rect = QRect();
    s.push_back(d);
  }
  return s;
}

QRegion BoardWidget::dirtyRegion() const {
  if (!paintedOnce_) return rect();
  // Only where something differs from what is on screen.
  const std::vector<Drawn> now = snapshot();
  if (now.front() != painted_.front()) return rect();
  QRegion dirty;
  const std::size_t n = std::max(now.size(), painted_.size());
  for (std::size_t i = 1; i < n; ++i) {
    const Drawn* a = i < painted_.size() ? &painted_[i] : nullptr;
    const Drawn* b = i < now.size() ? &now[i] : nullptr;
    if (a && b && *a == *b) continue;
    if (a && !a->rect.isEmpty()) dirty += toWidget(a->rect);
    if (b && !b->rect.isEmpty()) dirty += toWidget(b->rect);
  }
  return dirty;
}

void BoardWidget::invalidated() {
  syncToView();
  if (const QRegion dirty = dirtyRegion(); !dirty.isEmpty()) update(dirty);
}

void BoardWidget::repaintNow() {
  syncToView();
  // Painted before returning, but only what changed: a checker's frame is a small repaint even
  // when the board fills a large screen.
  if (const QRegion dirty = dirtyRegion(); !dirty.isEmpty()) repaint(dirty);
}

const QImage& BoardWidget::converted(const Canvas& c, bool opaque, QSize size) {
  Cached& e = cache_[{&c, opaque}];
  const Image& img = c.image();
  if (!e.converted.isNull() && e.image == &img && e.version == c.version() && e.size == size)
    return e.converted;
  ++conversions_;
  e.image = &img;
  e.version = c.version();
  e.size = size;
  e.converted = render(c, opaque, size);
  return e.converted;
}

QImage BoardWidget::cellsAt(const Image& small, double k) const {
  if (!small.madeOf || !pictures_ || !pictures_->named) return {};
  const PictureCells& m = *small.madeOf;
  const QImage sheet = pictures_->named(m.picture, k);
  if (sheet.isNull() || m.pictureWidth <= 0) return {};
  // How many of the sheet's pixels stand for one pixel of the cells.
  const int f = std::max(1, sheet.width() / m.pictureWidth);
  QImage out(small.width * f, small.height * f, QImage::Format_ARGB32);
  out.fill(QColor::fromRgba(m.ground));
  const auto tint = [](int glyph, int t) { return glyph * t / 256 & 0xFF; };
  for (const PictureCells::Cell& c : m.cells)
    for (int y = 0; y < c.height * f; ++y)
      for (int x = 0; x < c.width * f; ++x) {
        const int sx = c.sourceX * f + x, sy = c.sourceY * f + y;
        const int tx = c.x * f + x, ty = c.y * f + y;
        if (sx >= sheet.width() || sy >= sheet.height() || tx >= out.width() || ty >= out.height())
          continue;
        const QRgb g = sheet.pixel(sx, sy);
        if ((g & 0xFFFFFFu) == 0) continue;  // black leaves the ground
        out.setPixel(tx, ty,
                     qRgb(tint(qRed(g), m.tintRed), tint(qGreen(g), m.tintGreen),
                          tint(qBlue(g), m.tintBlue)));
      }
  return out;
}

QImage BoardWidget::render(const Canvas& c, bool opaque, QSize size) const {
  const Image& img = c.image();
  QImage q;
  if (opaque) {
    // The picture's alpha is ignored: every pixel counts as fully covering.
    q = QImage(img.width, img.height, QImage::Format_RGB32);
    for (int y = 0; y < img.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(q.scanLine(y));
      const std::uint32_t* src = img.pixels.data() + static_cast<std::size_t>(y) * img.width;
      for (int x = 0; x < img.width; ++x) row[x] = src[x] | 0xFF000000u;
    }
  } else {
    q = QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
               static_cast<qsizetype>(img.width) * 4, QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  if (size == q.size() || q.isNull()) return q;

  // Larger than its pixels: drawn again from what it is made of, at the size shown.
  const CanvasRecipe& r = c.recipe();
  const double k = double(size.width()) / img.width;
  if (k <= 1.0 || !r.exact) return resampled(q, size);
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  const PictureList& list = view_.pictures();
  if (r.picture >= 0 && r.picture < static_cast<int>(list.size())) {
    QImage base = pictures_ && pictures_->list ? pictures_->list(r.picture, k) : QImage();
    if (base.isNull()) {
      const Image& one = *list[static_cast<std::size_t>(r.picture)].image;
      base = QImage(reinterpret_cast<const uchar*>(one.pixels.data()), one.width, one.height,
                    static_cast<qsizetype>(one.width) * 4, QImage::Format_ARGB32);
    }
    out = resampled(base.convertToFormat(QImage::Format_ARGB32_Premultiplied), size);
  } else {
    out.fill(QColor::fromRgba(r.fill));
  }
  for (const CanvasOp& op : r.ops) {
    if (!op.image) {
      QtTextRenderer::drawScaled(out, k, op.text);
      continue;
    }
    const Image& src = *op.image;
    QImage part = cellsAt(src, k);
    if (part.isNull())
      part = QImage(reinterpret_cast<const uchar*>(src.pixels.data()), src.width, src.height,
                    static_cast<qsizetype>(src.width) * 4, QImage::Format_ARGB32);
    const QRect to(static_cast<int>(std::lround(op.x * k)), static_cast<int>(std::lround(op.y * k)),
                   static_cast<int>(std::lround(src.width * k)),
                   static_cast<int>(std::lround(src.height * k)));
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);  // copies, alpha included
    p.drawImage(to,
                resampled(part.convertToFormat(QImage::Format_ARGB32_Premultiplied), to.size()));
  }
  if (opaque) {
    QImage o = out.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < o.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(o.scanLine(y));
      for (int x = 0; x < o.width(); ++x) row[x] |= 0xFF000000u;
    }
    return o.convertToFormat(QImage::Format_RGB32);
  }
  return out;
}

void BoardWidget::paintEvent(QPaintEvent* e) {
  const std::vector<Drawn> now = snapshot();
  // Forget pictures of canvases that are gone.
  std::set<const Canvas*> live;
  for (const Drawn& d : now) live.insert(d.canvas);
  for (auto it = cache_.begin(); it != cache_.end();)
    it = live.count(it->first.first) ? std::next(it) : cache_.erase(it);

  if (!stage_->identity()) {
    paintScaled(e->region(), now);
    painted_ = now;
    paintedOnce_ = true;
    return;
  }
  QPainter p(this);
  const QRect clip = e->rect();
  const Canvas& bg = view_.bitmap();
  if (bg.width() < width() || bg.height() < height()) p.fillRect(clip, Qt::black);
  if (!bg.image().empty())
    p.drawImage(QPoint(0, 0), converted(bg, true, QSize(bg.width(), bg.height())));

  for (std::size_t i = 1; i < now.size(); ++i) {
    const Drawn& d = now[i];
    if (d.rect.isEmpty() || !d.rect.intersects(clip)) continue;
    const QImage& img = converted(*d.canvas, d.mode == DrawMode::Opaque,
                                  QSize(d.canvas->width(), d.canvas->height()));
    p.setOpacity(d.alpha / 255.0);
    if (d.rect.size() == img.size()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(d.rect.topLeft(), img);
    } else {
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.drawImage(d.rect, img);
    }
  }
  painted_ = now;
  paintedOnce_ = true;
}

// Painted in device pixels: every picture at the size it is shown, placed on the device pixel
// its logical corner maps to, so nothing is scaled while painting.
void BoardWidget::paintScaled(const QRegion& region, const std::vector<Drawn>& now) {
  const double dpr = stage_->dpr();
  const QPoint origin = widgetDeviceOrigin(this, dpr);
  const QRect view =
      stage_->deviceRect(QRectF(view_.x(), view_.y(), view_.width(), view_.height()));
  QPainter p(this);
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  QRegion clip;
  for (const QRect& r : region)
    clip +=
        QRect(static_cast<int>(std::floor(r.x() * dpr)), static_cast<int>(std::floor(r.y() * dpr)),
              static_cast<int>(std::ceil(r.width() * dpr)) + 1,
              static_cast<int>(std::ceil(r.height() * dpr)) + 1);
  clip &= view.translated(-origin);
  p.setClipRegion(clip);
  const QRect clipBox = clip.boundingRect();

  const Canvas& bg = view_.bitmap();
  const QRectF vl(view_.x(), view_.y(), view_.width(), view_.height());
  if (bg.width() < view_.width() || bg.height() < view_.height()) p.fillRect(clipBox, Qt::black);
  if (!bg.image().empty()) {
    const QRect to = stage_->deviceRect(QRectF(vl.x(), vl.y(), bg.width(), bg.height()));
    p.drawImage(to.topLeft() - origin, converted(bg, true, to.size()));
  }
  for (std::size_t i = 1; i < now.size(); ++i) {
    const Drawn& d = now[i];
    if (d.rect.isEmpty()) continue;
    const Layer& layer = view_.layer(static_cast<int>(i) - 1);
    const RectF& l = layer.location();
    const QRect at =
        stage_->deviceRect(QRectF(vl.x() + l.left, vl.y() + l.top, l.width(), l.height()));
    if (at.isEmpty()) continue;
    // A layer the size of its picture keeps one size wherever it stands.
    const bool natural =
        d.rect.width() == d.canvas->width() && d.rect.height() == d.canvas->height();
    const QSize size =
        natural ? stage_->deviceSize(QSize(d.canvas->width(), d.canvas->height())) : at.size();
    const QRect to(at.topLeft() - origin, size);
    if (!to.intersects(clipBox)) continue;
    p.setOpacity(d.alpha / 255.0);
    p.drawImage(to.topLeft(), converted(*d.canvas, d.mode == DrawMode::Opaque, size));
  }
}

void BoardWidget::mouse(QMouseEvent* e, MouseAction action) {
  QPointF pos = e->position();
  if (!stage_->identity()) {
    const QPoint logical = stage_->logicalAt(pos + mapTo(window(), QPoint(0, 0)));
    pos = QPointF(logical.x() - view_.x(), logical.y() - view_.y());
  }
  MouseEvent me;
  me.action = action;
  me.button = buttonOf(action == MouseAction::Move ? Qt::NoButton : e->button(), e->buttons());
  me.mods = modsOf(e->modifiers());
  me.x = static_cast<int>(std::floor(pos.x()));
  me.y = static_cast<int>(std::floor(pos.y()));
  e->accept();
  view_.dispatchMouse(me);
}

void BoardWidget::mousePressEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Down);
}
void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Move);
}
void BoardWidget::mouseReleaseEvent(QMouseEvent* e) {
  mouse(e, MouseAction::Up);
}

}  // namespace qv::platform::qt
