#include "platform/qt/text_renderer.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

namespace qv::platform::qt {

namespace {

constexpr const char* kSansFamily = "Liberation Sans";

void loadBundledFonts() {
  static const bool loaded = [] {
    QFontDatabase::addApplicationFont(QStringLiteral(":/quorvel/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/quorvel/fonts/LiberationSans-Bold.ttf"));
    return true;
  }();
  (void)loaded;
}

QString familyFor(const std::string& family) {
  QString f = QString::fromStdString(family);
  if (f.isEmpty() || f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
      f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return QString::fromLatin1(kSansFamily);
  return f;
}

// The game's pixels as a QImage, without copying.
QImage wrap(Image& img) {
  return QImage(reinterpret_cast<uchar*>(img.pixels.data()), img.width, img.height,
                static_cast<qsizetype>(img.width) * 4, QImage::Format_ARGB32);
}

}  // namespace

QtTextRenderer::QtTextRenderer() {
  loadBundledFonts();
}

QFont QtTextRenderer::qtFont(const Font& font, int scale) {
  QFont f(familyFor(font.family));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0 * scale))));
  f.setBold(font.bold);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int QtTextRenderer::width(const std::string& utf8, const Font& font) {
  return QFontMetrics(qtFont(font)).horizontalAdvance(QString::fromUtf8(utf8));
}

void QtTextRenderer::draw(Image& target, int x, int y, const std::string& utf8, const Font& font,
                          std::uint32_t argb, int smoothing) {
  if (target.empty() || utf8.empty()) return;
  const QString text = QString::fromUtf8(utf8);
  const QColor colour = QColor::fromRgba(argb);
  QImage dst = wrap(target);
  QPainter p(&dst);
  smoothing = std::clamp(smoothing, 0, 4);
  if (smoothing == 0) {
    QFont f = qtFont(font);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(colour);
    p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), text);
    return;
  }
  // Draw unsmoothed at 2^L times the size, then average down: L sets the quality of the edges.
  const int scale = 1 << smoothing;
  QFont big = qtFont(font, scale);
  big.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics bm(big);
  const QRect ink = bm.boundingRect(text);
  // Room for the advance and for any ink hanging outside it, in whole target pixels.
  const int right = std::max(bm.horizontalAdvance(text), ink.right() + 1);
  const int w = (std::max(right, 1) + scale - 1) / scale + 1;
  const int h = (std::max(bm.height(), ink.bottom() + 1 + bm.ascent()) + scale - 1) / scale + 1;
  QImage large(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  large.fill(Qt::transparent);
  {
    QPainter lp(&large);
    lp.setFont(big);
    lp.setRenderHint(QPainter::TextAntialiasing, false);
    lp.setPen(colour);
    lp.drawText(QPoint(0, bm.ascent()), text);
  }
  const QImage small = large.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  p.drawImage(QPoint(x, y), small);
}

void QtTextRenderer::drawScaled(QImage& target, double k, const TextOp& op) {
  if (target.isNull() || op.text.empty()) return;
  const QString text = QString::fromUtf8(op.text);
  const int level = 1 << std::clamp(op.smoothing, 0, 4);
  // Where the original's baseline lies: it was drawn at `level` times the size and scaled down.
  const double baseline = op.y + QFontMetricsF(qtFont(op.font, level)).ascent() / level;
  QFont f(familyFor(op.font.family));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(op.font.size * 96.0 / 72.0 * k))));
  f.setBold(op.font.bold);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  if (op.smoothing == 0) f.setStyleStrategy(QFont::NoAntialias);
  QPainter p(&target);
  p.setRenderHint(QPainter::TextAntialiasing, op.smoothing > 0);
  p.setFont(f);
  p.setPen(QColor::fromRgba(op.argb));
  p.drawText(QPointF(op.x * k, baseline * k), text);
}

}  // namespace qv::platform::qt
