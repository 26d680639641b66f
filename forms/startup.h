// The checks the program makes before it shows its window.
#pragma once

#include <string>

namespace qv::forms {

inline constexpr const char* kVideoModeMessage = "Minimum video mode required is 1024x768!";
inline constexpr const char* kWriteTestMessage = "Please login with administrator rights";
inline constexpr const char* kColourDepthMessage = "Minimum color quality is 16 bits per pixel!";

// The screen (logical pixels) is at least 1024 x 768.
bool videoModeOk(int width, int height);
// The screen shows at least 16 bits per pixel.
bool colourDepthOk(int depth);
// Files can be written in `folder` (ending in '/'): creates mscdaccs.tmp there (anew: whatever
// stood at the name is removed first), writes the byte 1, closes it, then deletes it whatever
// happened.
bool writeTestPasses(const std::string& folder);

}  // namespace qv::forms
