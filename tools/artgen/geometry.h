// Where things are: the board view's geometry and the main window's layout, in pixels.
#pragma once

#include <array>

namespace artgen::geo {

// The board picture.
inline constexpr int kBoardW = 758, kBoardH = 600;
// Left edges of the 51-pixel checkers of columns 0..11, left to right.
inline constexpr std::array<int, 12> kSlotX{31,  84,  137, 190, 243, 296,
                                            411, 464, 517, 570, 623, 676};
inline constexpr int kChecker = 51;
inline constexpr int kTopRowY = 30, kBottomRowY = 520;
inline constexpr std::array<int, 16> kStackOffset{0,   0,   51, 102, 153, 204, 26,  77,
                                                  128, 179, 51, 102, 153, 77,  128, 102};
// The two playing surfaces and the bar between them.
inline constexpr int kLeftX0 = 31, kLeftX1 = 347, kRightX0 = 411, kRightX1 = 727;
inline constexpr int kSurfaceY0 = 30, kSurfaceY1 = 571;
inline constexpr int kBarX = 354;
inline constexpr int kCubeX = 355, kCubeY = 276, kCube = 48;
inline constexpr double kPointLength = 222;
// Point markers: dots (9 x 9) at slot x + 21, y 7 above the top row and 584 below the bottom.
inline constexpr int kMarkTopY = 7, kMarkBottomY = 584;

// The main window's 1024 x 768 background.
inline constexpr int kScreenW = 1024, kScreenH = 768;
inline constexpr int kBoardX = 133, kBoardY = 84;
inline constexpr int kHintX = 371, kHintY = 65, kHintW = 281, kHintH = 19;
struct Box {
  int x, y, w, h;
};
// The panel row: computer count, computer name, score, human name, human count.
inline constexpr std::array<Box, 5> kPanels{{{131, 696, 69, 54},
                                             {210, 696, 217, 54},
                                             {437, 696, 149, 54},
                                             {597, 696, 217, 54},
                                             {824, 696, 69, 54}}};
// The question panel's place on the board.
inline constexpr int kQuestionX = 193, kQuestionY = 150;

}  // namespace artgen::geo
