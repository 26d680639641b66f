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

}  // namespace qv::assets
