// The program: the checks of the machine, then the main window with its game.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <cstring>

#include "assets/pictures.h"
#include "forms/gamewindow.h"
#include "forms/startup.h"
#include "game/commands.h"
#include "game/game.h"
#include "game/mainform.h"
#include "game/savecommands.h"
#include "platform/qt/environment.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/single_instance.h"

namespace {

// A picture of the resources as the game's own picture type.
qv::platform::Image toImage(const QImage& picture) {
  const QImage q = picture.convertToFormat(QImage::Format_ARGB32);
  qv::platform::Image img(q.width(), q.height());
  for (int y = 0; y < q.height(); ++y)
    std::memcpy(img.pixels.data() + static_cast<std::size_t>(y) * q.width(), q.constScanLine(y),
                static_cast<std::size_t>(q.width()) * 4);
  return img;
}

// The help page built into the program.
std::string helpPage() {
  QFile f(QStringLiteral(":/quorvel/help/Quorvelhelp.htm"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace qv;
  platform::qt::prepareEnvironment();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
  QApplication::setDesktopFileName(QStringLiteral("quorvel"));

  platform::qt::QtPlatform platform;
  const platform::ScreenInfo screen = platform.screen();
  if (!forms::videoModeOk(screen.width, screen.height)) {
    platform.errorBox(forms::kVideoModeMessage);
    return 1;
  }
  if (!forms::writeTestPasses(platform.systemDir())) {
    platform.errorBox(forms::kWriteTestMessage);
    return 1;
  }
  platform::qt::SingleInstance instance;
  if (!instance.claim()) return 0;  // the running copy comes to the front instead
  instance.setRaiseHandler([&platform] { platform.bringToFront(); });
  if (!forms::colourDepthOk(screen.depth)) {
    platform.errorBox(forms::kColourDepthMessage);
    return 1;
  }

  // The main window and its game.
  forms::GameWindow window(platform);
  forms::WindowHooks hooks(window);
  hooks.loadsounds(platform);
  Game game(platform, hooks);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(assets::loadPicture(assets::kAppIcon))));
  game.scene.pictures = assets::loadPictureList();
  window.attach(game);
  FormCreate(game, toImage(assets::loadPicture(assets::kDigits)));
  window.stack();
  if (const std::string page = helpPage(); !page.empty()) installhelppage(game.s.ExeDir, page);
  platform.setKeyHandler([&game](char32_t c) { FormKeyPress(game, c); });
  // Closing the window is the exit command.
  platform.setCloseHandler([&game] { closerequest(game); });
  // Logout or shutdown: the game in progress is kept as on X, without questions.
  platform.setSessionEndHandler([&game] { sessionend(game); });

  hooks.play(game, Sound::Startup);  // whatever the sound settings say
  platform.showMainWindow();
  return platform.run();
}
