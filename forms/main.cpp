// The program: startup checks, then the black full-screen window the game draws on.
#include <QApplication>

#include "forms/startup.h"
#include "platform/qt/environment.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/single_instance.h"

int main(int argc, char* argv[]) {
  using namespace qv;
  platform::qt::prepareEnvironment();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));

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

  // X ends the program; so does closing the window (the platform's default close handler).
  platform.setKeyHandler([&platform](char32_t c) {
    if (c == U'x' || c == U'X') platform.loop().quit();
  });
  platform.showMainWindow();

  // The game's forms are created here, on `platform`, once the game library exists; they take
  // over the key and close handlers.

  return platform.run();
}
