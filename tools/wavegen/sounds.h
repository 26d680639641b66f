// The sounds, each made at exactly its length in frames.
#pragma once

#include <string>

#include "dsp.h"

namespace wavegen {

// Effects and the jingle, synthesised.
Stereo tick(std::size_t frames);    // a checker set down
Stereo click(std::size_t frames);   // a button pressed
Stereo rattle(std::size_t frames);  // the dice thrown
Stereo buzz(std::size_t frames);    // a request refused
Stereo jingle(std::size_t frames);  // the program starts

// Words spoken by espeak-ng (the program at `espeak`), trimmed of their silence and placed at
// the start of the sound, spoken faster until they fit. Throws when they cannot fit.
Stereo speak(const std::string& espeak, const std::string& words, std::size_t frames);

}  // namespace wavegen
