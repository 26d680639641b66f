// Runs the Qt platform tests on the offscreen platform (a 1280 x 1024 screen) with SDL's dummy
// audio driver; the data and state folders point into a temporary folder removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/environment.h"
#include "platform/qt/single_instance.h"
#include "test_support.h"

namespace {
std::string gRoot;
}

std::string qv::test::freshFolder(const std::string& name) {
  static int n = 0;
  const std::string dir = gRoot + "/" + name + "-" + std::to_string(++n);
  std::filesystem::create_directories(dir);
  return dir;
}

// `--hold-instance <folder>`: claims the single-instance guard in <folder> and dies without
// cleaning up, as a killed copy of the program would.
static int holdInstance(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qv::platform::qt::SingleInstance guard(QString::fromLocal8Bit(argv[2]),
                                         QStringLiteral("Quorvel"));
  _exit(guard.claim() ? 0 : 3);
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--hold-instance") return holdInstance(argc, argv);

  std::string tmpl = (std::filesystem::temp_directory_path() / "qv-qt-tests-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 2;
  gRoot = tmpl;
  std::filesystem::create_directories(gRoot + "/data");
  std::filesystem::create_directories(gRoot + "/state");
  setenv("XDG_DATA_HOME", (gRoot + "/data").c_str(), 1);
  setenv("XDG_STATE_HOME", (gRoot + "/state").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real sound device
  // A plain "offscreen" (as the test script sets it) gets the big screen too.
  if (const char* qpa = std::getenv("QT_QPA_PLATFORM"); !qpa || std::string(qpa) == "offscreen") {
    const std::string config = gRoot + "/screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280,
                                 "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96,
                                 "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  }
  qv::platform::qt::prepareEnvironment();

  int rc = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  std::error_code ec;
  std::filesystem::remove_all(gRoot, ec);
  return rc;
}
