// The voice alerts: espeak-ng speaks the words into a wave file, which is read back, resampled
// to the game's rate, trimmed of its silence and placed at the start of the sound.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "sounds.h"

namespace wavegen {

namespace {

constexpr double kLead = 0.012;    // silence before the first word
constexpr double kTail = 0.025;    // at least this much silence after the last
constexpr double kMargin = 0.006;  // kept around the sound when the silence is trimmed

std::uint32_t u32(const QByteArray& b, qsizetype at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}
std::uint16_t u16(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                    (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// The first channel of a 16-bit PCM wave, and its rate.
std::vector<double> readWave(const QByteArray& b, double& rate) {
  if (b.size() < 12 || std::memcmp(b.constData(), "RIFF", 4) != 0 ||
      std::memcmp(b.constData() + 8, "WAVE", 4) != 0)
    throw std::runtime_error("espeak-ng did not write a wave file");
  int channels = 0, bits = 0;
  rate = 0;
  for (qsizetype at = 12; at + 8 <= b.size();) {
    const QByteArray id = b.mid(at, 4);
    const qsizetype size = u32(b, at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      if (u16(b, body) != 1) throw std::runtime_error("espeak-ng wrote a wave that is not PCM");
      channels = u16(b, body + 2);
      rate = u32(b, body + 4);
      bits = u16(b, body + 14);
    } else if (id == "data") {
      if (channels < 1 || bits != 16 || rate <= 0)
        throw std::runtime_error("espeak-ng wrote an unexpected wave format");
      const qsizetype end = std::min(b.size(), body + size);
      std::vector<double> out;
      for (qsizetype i = body; i + 2 * channels <= end; i += 2 * channels)
        out.push_back(static_cast<std::int16_t>(u16(b, i)) / 32768.0);
      return out;
    }
    at = body + size + (size & 1);
  }
  throw std::runtime_error("espeak-ng wrote no samples");
}

std::vector<double> say(const std::string& espeak, const std::string& words, int wordsPerMinute) {
  QTemporaryDir dir;
  if (!dir.isValid()) throw std::runtime_error("no temporary folder");
  const QString out = dir.filePath(QStringLiteral("voice.wav"));
  QProcess p;
  // A clear American voice at a slightly low pitch; the words go as one argument, no shell.
  p.start(QString::fromStdString(espeak),
          {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-p"),
           QStringLiteral("42"), QStringLiteral("-s"), QString::number(wordsPerMinute),
           QStringLiteral("-w"), out, QString::fromStdString(words)});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error("espeak-ng failed: " + p.readAllStandardError().toStdString());
  QFile f(out);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("espeak-ng wrote nothing");
  double rate = 0;
  std::vector<double> v = readWave(f.readAll(), rate);
  return resample(v, rate, kRate);
}

// The part of v between the first and last sample louder than 2% of its peak, with a margin.
std::vector<double> trim(const std::vector<double>& v) {
  double p = 0;
  for (const double x : v) p = std::max(p, std::abs(x));
  if (p == 0) throw std::runtime_error("espeak-ng spoke silence");
  const auto loud = [p](double x) { return std::abs(x) > 0.02 * p; };
  const auto first = static_cast<std::size_t>(std::find_if(v.begin(), v.end(), loud) - v.begin());
  const auto last = static_cast<std::size_t>(v.rend() - std::find_if(v.rbegin(), v.rend(), loud));
  const auto margin = static_cast<std::size_t>(kMargin * kRate);
  const std::size_t from = first > margin ? first - margin : 0;
  const std::size_t to = std::min(v.size(), last + margin);
  return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(from),
                             v.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

Stereo speak(const std::string& espeak, const std::string& words, std::size_t frames) {
  const auto room = static_cast<std::size_t>(static_cast<double>(frames) - (kLead + kTail) * kRate);
  for (int wpm = 170; wpm <= 400; wpm += 10) {
    const std::vector<double> v = trim(say(espeak, words, wpm));
    if (v.size() > room) continue;
    Stereo s(frames);
    Stereo voice(v.size());
    voice.mix(v, 0, 1.0, 0.0);
    fade(voice, 0.008, 0.012);
    s.left.assign(frames, 0.0);
    s.right.assign(frames, 0.0);
    const auto lead = static_cast<std::size_t>(kLead * kRate);
    for (std::size_t i = 0; i < voice.frames(); ++i) {
      s.left[lead + i] = voice.left[i];
      s.right[lead + i] = voice.right[i];
    }
    return s;
  }
  throw std::runtime_error("\"" + words + "\" does not fit its length");
}

}  // namespace wavegen
