#include "forms/startup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "test_support.h"

namespace qv::forms {
namespace {

TEST(Startup, ScreenChecks) {
  struct Case {
    int width, height, depth;
    bool videoOk, colourOk;
  };
  const Case cases[] = {
      {1024, 768, 16, true, true},   {1023, 768, 32, false, true}, {1024, 767, 32, false, true},
      {1280, 1024, 15, true, false}, {800, 600, 8, false, false},  {3840, 2160, 24, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth);
    EXPECT_EQ(videoModeOk(c.width, c.height), c.videoOk);
    EXPECT_EQ(colourDepthOk(c.depth), c.colourOk);
  }
}

TEST(Startup, WriteTest) {
  const std::string dir = test::freshFolder("system");
  EXPECT_TRUE(writeTestPasses(dir + "/"));
  EXPECT_TRUE(writeTestPasses(dir));
  EXPECT_FALSE(std::filesystem::exists(dir + "/mscdaccs.tmp"));  // cleaned up

  // A folder that cannot take files, even for root: its path runs through a plain file.
  const std::string file = dir + "/plain";
  std::ofstream(file) << "x";
  EXPECT_FALSE(writeTestPasses(file + "/"));
  EXPECT_FALSE(writeTestPasses(dir + "/missing/"));

  // Left at the name: a pipe (whose opening would wait for ever), a link (whose target must
  // not be touched), a file, an empty folder. The test passes and leaves nothing.
  const std::string target = dir + "/target";
  std::ofstream(target) << "precious";
  const std::string at = dir + "/mscdaccs.tmp";
  const std::function<void()> leftovers[] = {
      [&] { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
      [&] { std::filesystem::create_symlink(target, at); },
      [&] { std::ofstream(at) << "old"; },
      [&] { std::filesystem::create_directory(at); },
  };
  for (const auto& leave : leftovers) {
    leave();
    EXPECT_TRUE(writeTestPasses(dir + "/"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(at)));
  }
  std::ifstream in(target);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "precious");
}

}  // namespace
}  // namespace qv::forms
