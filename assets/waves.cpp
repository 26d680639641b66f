#include "assets/waves.h"

#include <QFile>
#include <QString>

// The resources are compiled into this static library; register them before the first look-up,
// whatever the linker kept.
static void registerSounds() {
  static const bool kDone = [] {
    Q_INIT_RESOURCE(qv_sounds);
    return true;
  }();
  (void)kDone;
}

namespace qv::assets {

std::vector<std::uint8_t> loadWave(int player) {
  registerSounds();
  const WaveSound* s = findWave(player);
  if (!s) return {};
  QFile f(QStringLiteral(":/quorvel/sounds/") + QString::fromUtf8(s->file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace qv::assets
