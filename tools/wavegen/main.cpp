// wavegen: makes the game's twelve sounds and writes them as wave files with a Qt resource list.
//
//   wavegen --out DIR --espeak PROGRAM [--expect FILE]
//
// Effects and the jingle are synthesised here; the voice alerts are spoken by espeak-ng
// (PROGRAM). Every sound is fitted to its length, faded at both ends, levelled to its peak and
// written as 16-bit stereo at 22050 samples a second. With --expect the files written must be
// exactly those listed in FILE. The output depends only on this program and espeak-ng.
#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "assets/sounds.h"
#include "sounds.h"

namespace {

using qv::assets::SoundKind;
using qv::assets::WaveSound;

// How each sound ends up: fades in and out (seconds) and its peak (of full scale).
struct Finish {
  double fadeIn, fadeOut, peak;
};

wavegen::Stereo make(const WaveSound& w, const std::string& espeak, Finish& f) {
  const auto n = static_cast<std::size_t>(w.frames);
  switch (w.player) {
    case 2:
      f = {0.005, 0.6, 0.7};
      return wavegen::jingle(n);
    case 3:
      f = {0.0003, 0.003, 0.6};
      return wavegen::tick(n);
    case 4:
      f = {0.0003, 0.03, 0.65};
      return wavegen::rattle(n);
    case 6:
      f = {0.0003, 0.008, 0.6};
      return wavegen::click(n);
    case 7:
      f = {0.004, 0.02, 0.38};
      return wavegen::buzz(n);
    default:
      f = {0.002, 0.002, 0.8};
      return wavegen::speak(espeak, w.words, n);
  }
}

double db(double v) {
  return v > 0 ? 20.0 * std::log10(v) : -999.0;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::set<std::string> listed(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::string out, espeak, expect;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--out") out = argv[i + 1];
    if (a == "--espeak") espeak = argv[i + 1];
    if (a == "--expect") expect = argv[i + 1];
  }
  if (out.empty() || espeak.empty()) {
    std::fprintf(stderr, "usage: wavegen --out DIR --espeak PROGRAM [--expect FILE]\n");
    return 2;
  }
  try {
    std::set<std::string> written;
    std::string qrc = "<RCC>\n  <qresource prefix=\"/quorvel/sounds\">\n";
    for (const WaveSound& w : qv::assets::waveSounds()) {
      Finish f{};
      wavegen::Stereo s = make(w, espeak, f);
      if (s.frames() != static_cast<std::size_t>(w.frames))
        throw std::runtime_error(std::string(w.file) + " has the wrong length");
      wavegen::level(s, f.peak);
      wavegen::fade(s, f.fadeIn, f.fadeOut);
      const auto bytes = qv::assets::waveFile(wavegen::toPcm(s));
      writeFile(out + "/" + w.file, std::string(bytes.begin(), bytes.end()));
      std::printf("%-13s %6d frames %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", w.file, w.frames,
                  w.frames / wavegen::kRate, db(wavegen::peak(s)), db(wavegen::rms(s)));
      written.insert(w.file);
      qrc += std::string("    <file>") + w.file + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    writeFile(out + "/sounds.qrc", qrc);
    if (!expect.empty() && listed(expect) != written)
      throw std::runtime_error("the sounds written differ from the list in " + expect);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wavegen: %s\n", e.what());
    return 1;
  }
  return 0;
}
