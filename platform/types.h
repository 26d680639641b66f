// Small value types shared by the game and both platform implementations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::platform {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// The modifier keys held during a press ("shift-key set").
struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const KeyMods&) const = default;
  bool empty() const { return !shift && !ctrl && !alt; }
};

enum class MouseAction : std::uint8_t { Down, Move, Up };

// A mouse event in the coordinates of the view that received it.
struct MouseEvent {
  MouseAction action = MouseAction::Down;
  MouseButton button = MouseButton::Left;
  KeyMods mods;
  int x = 0;
  int y = 0;
};

// Local calendar date and time of day.
struct DateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

// How a small picture was put together from cells of a named picture (the digits of a number
// from the digit strip), so that a painter can put it together again from a sharper copy of
// that picture: the ground colour, then each cell's pixels that are not black, tinted (each
// channel times tint / 256).
struct PictureCells {
  struct Cell {
    int sourceX, sourceY, width, height;  // in the named picture
    int x, y;                             // in the small picture
  };
  std::string picture;
  int pictureWidth = 0;  // the named picture's width in its own pixels
  std::uint32_t ground = 0;
  int tintRed = 256, tintGreen = 256, tintBlue = 256;
  std::vector<Cell> cells;
};

// A 32-bit picture, one 0xAARRGGBB word per pixel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // What the pixels were made of, when they were made of cells of a named picture.
  std::shared_ptr<const PictureCells> madeOf;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A font as the game names it: family, point size, bold.
struct Font {
  std::string family = "Arial";
  int size = 10;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

}  // namespace qv::platform
