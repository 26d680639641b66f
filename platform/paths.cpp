#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qv::platform {

namespace {

std::string homeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// $var when it is set to an absolute path, else ~/fallback (as the XDG rules say).
std::string xdgDir(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && v[0] == '/') return v;
  return homeDir() + "/" + fallback;
}

}  // namespace

std::string ensureDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!dir.empty() && dir.back() == '/') return dir;
  return dir + "/";
}

std::string defaultProgramDir() {
  return ensureDir(xdgDir("XDG_DATA_HOME", ".local/share") + "/quorvel");
}

std::string defaultSystemDir() {
  return ensureDir(xdgDir("XDG_STATE_HOME", ".local/state") + "/quorvel");
}

std::string osUserName() {
  std::vector<char> buf(static_cast<std::size_t>(
      sysconf(_SC_GETPW_R_SIZE_MAX) > 0 ? sysconf(_SC_GETPW_R_SIZE_MAX) : 16384));
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_name)
    return result->pw_name;
  if (const char* u = std::getenv("USER"); u) return u;
  return "";
}

}  // namespace qv::platform
