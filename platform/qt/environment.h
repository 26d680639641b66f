// Process-wide settings the Qt front end needs before the QApplication exists.
#pragma once

namespace qv::platform::qt {

// Call first thing in main(), before the QApplication is created:
// - QT_NO_GLIB=1 selects Qt's Unix event dispatcher, whose aboutToBlock fires only when the
//   queue has emptied (the idle notification QtEventLoop relies on);
// - XDG_RUNTIME_DIR, when unset, becomes a private folder of the user's (platform::runtimeDir:
//   /tmp/runtime-<uid> when that is the user's own with mode 0700), so Qt does not warn and the
//   single-instance guard has a folder no one else can block.
void prepareEnvironment();

}  // namespace qv::platform::qt
