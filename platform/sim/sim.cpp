#include "platform/sim/sim.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/paths.h"

namespace qv::platform::sim {

namespace {
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
// A handler that keeps posting work at the same instant cannot hold time still for ever.
constexpr int kMaxPassesPerInstant = 100000;

std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

int SimTextRenderer::width(const std::string& utf8, const Font& font) {
  return static_cast<int>(codePoints(utf8)) * font.size * (font.bold ? 12 : 11) / 20;
}

// ---- Audio ----

bool SimAudioPlayer::load(const std::vector<std::uint8_t>& waveFile) {
  // 16-bit stereo at 22050 samples a second: 88200 bytes a second after a 44-byte header.
  if (waveFile.size() < 44) return false;
  durationMs_ = static_cast<std::uint32_t>((waveFile.size() - 44) * 1000 / 88200);
  return true;
}

void SimAudioPlayer::play() {
  const bool busy = playing();
  p_->soundCalls.push_back({id_, p_->monotonicMs(), volume_, !busy});
  if (busy) return;
  ++plays_;
  endsAt_ = p_->monotonicMs() + durationMs_;
}

bool SimAudioPlayer::playing() const {
  return p_->monotonicMs() < endsAt_;
}

bool SimAudioPlayer::setVolume(int percent) {
  if (!p_->soundOutput()) return false;
  volume_ = std::clamp(percent, 0, 100);
  return true;
}

// ---- HTTP ----

void SimHttp::get(const std::string& url, std::function<void(const std::string&)> done,
                  std::function<void(const std::string&)> failed) {
  requests_.push_back(url);
  auto it = answers_.find(url);
  std::pair<bool, std::string> answer =
      it == answers_.end() ? std::pair<bool, std::string>{false, "unreachable"} : it->second;
  auto deliver = [this, generation = generation_, answer, done = std::move(done),
                  failed = std::move(failed)] {
    if (generation != generation_) return;  // cancelled
    if (answer.first) {
      if (done) done(answer.second);
    } else if (failed) {
      failed(answer.second);
    }
  };
  // Answers arrive later, as messages.
  p_->postAfter(latencyMs, std::move(deliver));
}

// ---- Platform ----

SimPlatform::SimPlatform(SimConfig cfg) : cfg_(std::move(cfg)) {
  if (cfg_.programDir.empty() || cfg_.systemDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvel-sim-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) tempRoot_ = made;
  }
  programDir_ = ensureDir(cfg_.programDir.empty() ? tempRoot_ + "/program" : cfg_.programDir);
  systemDir_ = ensureDir(cfg_.systemDir.empty() ? tempRoot_ + "/system" : cfg_.systemDir);
}

SimPlatform::~SimPlatform() {
  if (!tempRoot_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempRoot_, ec);
  }
}

DateTime SimPlatform::now() const {
  using namespace std::chrono;
  const DateTime& s = cfg_.start;
  sys_days day = year_month_day{year{s.year}, month{static_cast<unsigned>(s.month)},
                                std::chrono::day{static_cast<unsigned>(s.day)}};
  sys_time<milliseconds> t = day + hours{s.hour} + minutes{s.minute} + seconds{s.second} +
                             milliseconds{s.millisecond} + milliseconds{nowMs_};
  sys_days d = floor<days>(t);
  year_month_day ymd{d};
  hh_mm_ss<milliseconds> tod{t - d};
  return DateTime{int(ymd.year()),
                  int(unsigned(ymd.month())),
                  int(unsigned(ymd.day())),
                  int(tod.hours().count()),
                  int(tod.minutes().count()),
                  int(tod.seconds().count()),
                  int(tod.subseconds().count())};
}

LayeredView& SimPlatform::createView(const std::string& name, int width, int height,
                                     const PictureList* pictures) {
  views_.push_back(std::make_unique<LayeredView>(name, width, height, pictures, &text_));
  views_.back()->setObserver(this);
  return *views_.back();
}

LayeredView* SimPlatform::view(const std::string& name) {
  for (auto& v : views_)
    if (v->name() == name) return v.get();
  return nullptr;
}

std::unique_ptr<AudioPlayer> SimPlatform::createAudioPlayer() {
  return std::make_unique<SimAudioPlayer>(this, ++audioPlayers_);
}

std::optional<std::string> SimPlatform::openFileDialog(const FileDialogOptions& o) {
  openDialogs.push_back(o);
  if (openAnswers.empty()) return std::nullopt;
  auto a = openAnswers.front();
  openAnswers.pop_front();
  return a;
}

std::optional<std::string> SimPlatform::saveFileDialog(const FileDialogOptions& o) {
  saveDialogs.push_back(o);
  if (saveAnswers.empty()) return std::nullopt;
  auto a = saveAnswers.front();
  saveAnswers.pop_front();
  return a;
}

// ---- Timers and messages ----

TimerHandle SimPlatform::createTimer(std::uint32_t intervalMs, std::function<void()> onTick) {
  timers_.push_back(Timer{std::max<std::uint32_t>(intervalMs, 1), std::move(onTick)});
  return static_cast<TimerHandle>(timers_.size() - 1);
}

void SimPlatform::setTimerEnabled(TimerHandle t, bool enabled) {
  Timer& tm = timers_.at(static_cast<std::size_t>(t));
  if (enabled && !tm.enabled) tm.due = nowMs_ + tm.interval;
  tm.enabled = enabled;
}

bool SimPlatform::timerEnabled(TimerHandle t) const {
  return timers_.at(static_cast<std::size_t>(t)).enabled;
}

void SimPlatform::queueAt(std::uint64_t at, std::function<void()> f) {
  messages_.push_back(Message{at, seq_++, std::move(f)});
}

void SimPlatform::queueMouse(LayeredView& view, const MouseEvent& e, std::uint32_t afterMs) {
  queueAt(nowMs_ + afterMs, [&view, e] {
    if (view.visible()) view.dispatchMouse(e);
  });
}

void SimPlatform::queueKey(char32_t c, std::uint32_t afterMs) {
  queueAt(nowMs_ + afterMs, [this, c] {
    if (key_) key_(c);
  });
}

void SimPlatform::queueClose(std::uint32_t afterMs) {
  queueAt(nowMs_ + afterMs, [this] {
    if (close_) close_();
  });
}

void SimPlatform::queueSessionEnd(std::uint32_t afterMs) {
  queueAt(nowMs_ + afterMs, [this] {
    if (end_) end_();
  });
}

std::uint64_t SimPlatform::nextDue() const {
  std::uint64_t next = kNever;
  for (const Message& m : messages_) next = std::min(next, m.at);
  for (const Timer& t : timers_)
    if (t.enabled && !t.running) next = std::min(next, t.due);
  return next;
}

bool SimPlatform::runPass() {
  bool ran = false;
  // 1. Messages whose time has come, in the order they were queued.
  std::vector<Message> due;
  for (auto it = messages_.begin(); it != messages_.end();) {
    if (it->at <= nowMs_) {
      due.push_back(std::move(*it));
      it = messages_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Message& a, const Message& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  for (Message& m : due) {
    m.f();
    ran = true;
  }
  // 2. Due timers, earliest first, ties in creation order; each at most once a pass.
  std::vector<bool> fired(timers_.size(), false);
  for (;;) {
    std::size_t best = timers_.size();
    for (std::size_t i = 0; i < fired.size(); ++i) {
      const Timer& t = timers_[i];
      if (fired[i] || !t.enabled || t.running || t.due > nowMs_) continue;
      if (best == timers_.size() || t.due < timers_[best].due) best = i;
    }
    if (best == timers_.size()) break;
    fired[best] = true;
    timers_[best].running = true;
    timers_[best].due = nowMs_ + timers_[best].interval;
    ++ticks_;
    auto tick = timers_[best].onTick;  // the handler may create timers
    if (tick) tick();
    timers_[best].running = false;
    ran = true;
  }
  return ran;
}

void SimPlatform::processMessages() {
  ++delayDepth_;
  runPass();
  --delayDepth_;
}

void SimPlatform::delay(std::uint32_t ms) {
  const std::uint64_t deadline = nowMs_ + ms;
  ++delayDepth_;
  runPass();
  int passesHere = 0;
  while (nowMs_ < deadline) {
    const std::uint64_t next = std::max(nowMs_, std::min(nextDue(), deadline));
    if (next == nowMs_ && ++passesHere >= kMaxPassesPerInstant) {
      ++nowMs_;  // work that keeps re-posting itself cannot stop the clock
      passesHere = 0;
    } else if (next != nowMs_) {
      nowMs_ = next;
      passesHere = 0;
    }
    runPass();
  }
  --delayDepth_;
}

bool SimPlatform::runUntil(const std::function<bool()>& pred, std::uint64_t maxMs) {
  const std::uint64_t end = nowMs_ + maxMs;
  int passesHere = 0;
  std::uint64_t instant = nowMs_;
  for (;;) {
    if (pred && pred()) return true;
    if (quitting_) return false;
    if (nowMs_ > end) return false;  // a handler's own waits ran past the end
    if (nowMs_ != instant) {
      instant = nowMs_;
      passesHere = 0;
    }
    if (runPass()) woken_ = true;
    if (pred && pred()) return true;
    // Messages posted during the pass are handled before the queue counts as empty.
    if (messageDue() && ++passesHere < kMaxPassesPerInstant) continue;
    const bool frameDue = !idledOnce_ || nowMs_ >= lastIdle_ + cfg_.frameMs;
    if (woken_ && idle_ && frameDue) {
      woken_ = false;
      lastIdle_ = nowMs_;
      idledOnce_ = true;
      ++idlePasses_;
      auto idle = idle_;
      idle();
      continue;
    }
    std::uint64_t next = nextDue();
    if (woken_ && idle_) next = std::min(next, lastIdle_ + cfg_.frameMs);
    if (next <= nowMs_) {
      if (++passesHere < kMaxPassesPerInstant) continue;
      next = nowMs_ + 1;
    }
    if (next > end) {
      nowMs_ = std::max(nowMs_, end);
      return pred && pred();
    }
    nowMs_ = next;
  }
}

bool SimPlatform::messageDue() const {
  for (const Message& m : messages_)
    if (m.at <= nowMs_) return true;
  return false;
}

void SimPlatform::runFor(std::uint64_t ms) {
  runUntil(nullptr, ms);
}

}  // namespace qv::platform::sim
