#include "platform/qt/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "test_support.h"

namespace qv::platform::qt {
namespace {

QString folder(const char* name) {
  return QString::fromStdString(test::freshFolder(name));
}

TEST(SingleInstance, SecondCopyIsRefusedAndRaisesTheFirst) {
  const QString dir = folder("instance");
  SingleInstance first(dir, "Quorvel");
  int raised = 0;
  first.setRaiseHandler([&] { ++raised; });
  ASSERT_TRUE(first.claim());

  SingleInstance second(dir, "Quorvel");
  EXPECT_FALSE(second.claim());
  EXPECT_TRUE(test::runUntil([&] { return raised == 1; }, 3000));
  SingleInstance third(dir, "Quorvel");
  EXPECT_FALSE(third.claim());
  EXPECT_TRUE(test::runUntil([&] { return raised == 2; }, 3000));

  // Another name is another program.
  SingleInstance other(dir, "Other");
  EXPECT_TRUE(other.claim());
}

TEST(SingleInstance, FreedWhenTheFirstCopyEnds) {
  const QString dir = folder("instance");
  {
    SingleInstance first(dir, "Quorvel");
    ASSERT_TRUE(first.claim());
  }
  SingleInstance next(dir, "Quorvel");
  EXPECT_TRUE(next.claim());
}

// A copy killed without cleaning up leaves its lock and socket files behind.
TEST(SingleInstance, LockOfAKilledCopyIsTakenOver) {
  const QString dir = folder("instance");
  const int rc = QProcess::execute(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--hold-instance"), dir});
  ASSERT_EQ(rc, 0);
  SingleInstance probe(dir, "Quorvel");
  ASSERT_TRUE(QFileInfo::exists(probe.lockPath()));
  ASSERT_TRUE(QFileInfo::exists(probe.serverPath()));

  SingleInstance now(dir, "Quorvel");
  int raised = 0;
  now.setRaiseHandler([&] { ++raised; });
  ASSERT_TRUE(now.claim());
  SingleInstance later(dir, "Quorvel");
  EXPECT_FALSE(later.claim());
  EXPECT_TRUE(test::runUntil([&] { return raised == 1; }, 3000));
}

}  // namespace
}  // namespace qv::platform::qt
