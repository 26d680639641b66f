#include "platform/qt/environment.h"

#include <cstdlib>
#include <string>

#include "platform/paths.h"

namespace qv::platform::qt {

void prepareEnvironment() {
  setenv("QT_NO_GLIB", "1", 1);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) {
    // A private folder of this user's only: one that others own or can enter is never used.
    if (const std::string dir = runtimeDir(); !dir.empty())
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
}

}  // namespace qv::platform::qt
