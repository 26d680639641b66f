#include "assets/pictures.h"

#include <QString>
#include <cstring>

// The resources are compiled into this static library; make sure they are registered before the
// first look-up, whatever the linker kept.
static void registerArtwork() {
  static const bool kDone = [] {
    Q_INIT_RESOURCE(qv_artwork);
    return true;
  }();
  (void)kDone;
}

namespace qv::assets {

QString resourcePath(std::string_view fileName) {
  return QStringLiteral(":/quorvel/art/") +
         QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
}

platform::PictureList loadPictureList() {
  registerArtwork();
  platform::PictureList list;
  list.reserve(pictureList().size());
  for (const ListPicture& p : pictureList()) {
    QImage q(resourcePath(listFileName(p.index)));
    auto img = std::make_shared<platform::Image>();
    if (!q.isNull()) {
      q = q.convertToFormat(QImage::Format_ARGB32);
      img->width = q.width();
      img->height = q.height();
      img->pixels.resize(static_cast<std::size_t>(q.width()) * q.height());
      for (int y = 0; y < q.height(); ++y) {
        std::memcpy(img->pixels.data() + static_cast<std::size_t>(y) * q.width(),
                    q.constScanLine(y), static_cast<std::size_t>(q.width()) * 4);
      }
    }
    list.push_back({std::move(img), p.mode});
  }
  return list;
}

QImage loadPicture(std::string_view name) {
  registerArtwork();
  if (!findPicture(name)) return {};
  QImage q(resourcePath(std::string(name) + ".png"));
  return q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace qv::assets
