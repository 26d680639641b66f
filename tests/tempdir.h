// A temporary folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace qv::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder, ending in '/'.
  std::string dir() const { return path_ + "/"; }

 private:
  std::string path_;
};

}  // namespace qv::test
