// The game's pictures, built into the program as Qt resources (see catalog.h for the list).
#pragma once

#include <QImage>
#include <string_view>

#include "assets/catalog.h"

namespace qv::assets {

// The board's picture list: the 51 items in index order, each with its catalogue draw mode.
// Pixels are 0xAARRGGBB, not premultiplied.
platform::PictureList loadPictureList();

// A picture loaded by name (kBackground, kSplash, a button strip's name, ...), as
// QImage::Format_ARGB32_Premultiplied; a null image for an unknown name.
QImage loadPicture(std::string_view name);

// Resource path of a picture file name ("list_07.png", "splash.png").
QString resourcePath(std::string_view fileName);

// Scales at which every picture is drawn besides 1x ("name@2x.png"), smallest first. They live
// as files in the program's data folder, not in the program.
inline constexpr int kPictureScales[] = {2, 3};
// The picture of a file name ("list_07.png", "button3.png") drawn for k device pixels per pixel:
// at the smallest scale at or above k, else the largest there is; a null image when k <= 1 or
// no such file is found. Loaded once and kept.
QImage loadPictureFor(std::string_view fileName, double k);
// The folder the scaled pictures are found in (empty when none is).
QString scaledPictureFolder();

}  // namespace qv::assets
