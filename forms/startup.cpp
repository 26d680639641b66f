#include "forms/startup.h"

#include <fcntl.h>
#include <unistd.h>

namespace qv::forms {

bool videoModeOk(int width, int height) {
  return width >= 1024 && height >= 768;
}

bool colourDepthOk(int depth) {
  return depth >= 16;
}

bool writeTestPasses(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += "mscdaccs.tmp";
  bool ok = false;
  // Whatever a crash or anyone left at the name goes first (a pipe there would make the opening
  // wait for ever, a link would send the byte elsewhere); then the file is made new.
  ::unlink(path.c_str());
  ::rmdir(path.c_str());
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd >= 0) {
    const unsigned char one = 1;
    ok = ::write(fd, &one, 1) == 1;
    ok = (::close(fd) == 0) && ok;
  }
  ::unlink(path.c_str());
  return ok;
}

}  // namespace qv::forms
