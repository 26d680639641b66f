#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "assets/sounds.h"
#include "assets/waves.h"
#include "platform/qt/audio_player.h"
#include "platform/qt/http_client.h"
#include "test_support.h"

namespace qv::platform::qt {
namespace {

// A wave file: 16-bit stereo at 22050 samples a second, a 440 Hz tone lasting ms.
std::vector<std::uint8_t> tone(int ms) {
  const std::uint32_t frames = 22050u * static_cast<std::uint32_t>(ms) / 1000u;
  const std::uint32_t dataBytes = frames * 4;
  std::vector<std::uint8_t> w;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(s[i]));
  };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    w.push_back(static_cast<std::uint8_t>(v));
    w.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(22050);
  u32(22050 * 4);
  u16(4);
  u16(16);
  text("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 22050));
    u16(static_cast<std::uint16_t>(s));
    u16(static_cast<std::uint16_t>(s));
  }
  return w;
}

// With SDL's dummy driver (set by the test main) sounds play in real time, silently.
TEST(QtAudioPlayer, PlaysInRealTimeOnTheDummyDriver) {
  QtAudioPlayer a, b;
  ASSERT_TRUE(a.load(tone(250)));
  ASSERT_TRUE(b.load(tone(100)));
  EXPECT_FALSE(a.setVolume(50));  // no sound output, though the volume is kept
  EXPECT_EQ(a.volume(), 50);
  EXPECT_FALSE(a.playing());
  QElapsedTimer t;
  t.start();
  a.play();
  b.play();
  EXPECT_TRUE(a.playing());
  EXPECT_TRUE(b.playing());  // each player has its own channel
  a.play();                  // ignored while playing
  ASSERT_TRUE(test::runUntil([&] { return !a.playing(); }, 3000));
  EXPECT_GE(t.elapsed(), 150);
  EXPECT_FALSE(b.playing());
}

// Per cent to the mixer's 0..128, linearly and rounded, on the player's own channel.
TEST(QtAudioPlayer, VolumeMapsLinearlyOntoItsChannel) {
  QtAudioPlayer a, b;
  ASSERT_TRUE(a.load(tone(50)));
  ASSERT_TRUE(b.load(tone(50)));
  const std::pair<int, int> cases[] = {{0, 0},    {1, 1},     {33, 42},   {50, 64},
                                       {85, 109}, {100, 128}, {150, 128}, {-5, 0}};
  for (const auto& [percent, level] : cases) {
    SCOPED_TRACE(percent);
    a.setVolume(percent);
    EXPECT_EQ(a.mixerVolume(), level);
    EXPECT_EQ(a.volume(), std::clamp(percent, 0, 100));
  }
  b.setVolume(20);
  EXPECT_EQ(b.mixerVolume(), 26);
  EXPECT_EQ(a.mixerVolume(), 0);  // each player has its own
}

// The game's own sounds decode in the mixer and play for their length, each on its own channel:
// started together, the short ones end first.
TEST(QtAudioPlayer, PlaysTheGamesOwnSounds) {
  std::vector<std::unique_ptr<QtAudioPlayer>> players;
  for (const assets::WaveSound& w : assets::waveSounds()) {
    SCOPED_TRACE(w.file);
    players.push_back(std::make_unique<QtAudioPlayer>());
    ASSERT_TRUE(players.back()->load(assets::loadWave(w.player)));
  }
  for (auto& p : players) p->play();
  for (auto& p : players) EXPECT_TRUE(p->playing());
  QtAudioPlayer& click = *players[5];
  QtAudioPlayer& jingle = *players[1];
  ASSERT_TRUE(test::runUntil([&] { return !click.playing(); }, 2000));
  EXPECT_TRUE(jingle.playing());
  click.play();  // a player that has finished starts again
  EXPECT_TRUE(click.playing());
}

TEST(QtAudioPlayer, RejectsWhatIsNotAWave) {
  QtAudioPlayer p;
  EXPECT_FALSE(p.load({}));
  EXPECT_FALSE(p.load({'R', 'I', 'F', 'F', 1, 2, 3}));
  p.play();
  EXPECT_FALSE(p.playing());
}

// A loopback server that answers each request with `reply` (or, when empty, never answers).
class Server {
 public:
  explicit Server(QByteArray reply) : reply_(std::move(reply)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
          s->readAll();
          if (reply_.isEmpty()) return;
          s->write(reply_);
          s->disconnectFromHost();
        });
      }
    });
  }
  QString url() const {
    return QStringLiteral("http://127.0.0.1:%1/news.txt").arg(server_.serverPort());
  }

 private:
  QByteArray reply_;
  QTcpServer server_;
};

TEST(QtHttpClient, DeliversExactlyOneAnswer) {
  struct Case {
    const char* name;
    QByteArray reply;  // empty: a silent server
    bool listening;
    bool ok;
    std::string body;
  };
  const Case cases[] = {
      {"body", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello\nworld",
       true, true, "hello\nworld"},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
       true, false, ""},
      {"silent", "", true, false, ""},
      {"refused", "", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtHttpClient http(400);
    std::string url = "http://127.0.0.1:1/";
    std::unique_ptr<Server> server;
    if (c.listening) {
      server = std::make_unique<Server>(c.reply);
      url = server->url().toStdString();
    }
    int answers = 0;
    bool ok = false;
    std::string got;
    http.get(
        url,
        [&](const std::string& body) {
          ++answers;
          ok = true;
          got = body;
        },
        [&](const std::string& error) {
          ++answers;
          got = error;
        });
    EXPECT_EQ(answers, 0);  // never before get() returns
    ASSERT_TRUE(test::runUntil([&] { return answers > 0; }, 5000));
    test::runFor(100);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ok, c.ok);
    if (c.ok)
      EXPECT_EQ(got, c.body);
    else
      EXPECT_FALSE(got.empty());
  }
}

}  // namespace
}  // namespace qv::platform::qt
