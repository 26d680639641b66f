// The round buttons' commands and the keys that give them, with the behaviour every command
// shares, and the small commands of the game screen itself: flip sides, change checkers,
// minimize, the help page, the web site and the other screens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/game.h"
#include "records/addresses.h"

namespace qv {

inline constexpr const char* kHelpPageName = "Quorvelhelp.htm";

// The other screens, as GameHooks::showform names them.
enum FormNumber : int {
  kSettingsForm = 2,
  kStatisticsForm = 3,
  kHistoryForm = 4,
  kNicknameForm = 5
};

// A key and the button whose command it gives, in the order the keyboard tests them. Letters
// are upper case (lower case is converted first); 8 is Backspace, 13 Enter.
struct KeyCommand {
  char32_t key;
  int button;
};
inline constexpr std::array<KeyCommand, 19> kKeyCommands{{
    {8, 7},     {U'M', 6},  {13, 1},    {U'S', 3},  {U'L', 4},  {U'V', 5}, {U'C', 8},
    {U'F', 10}, {U'P', 9},  {U'T', 15}, {U'H', 14}, {U'Z', 13}, {U'X', 2}, {U'W', 16},
    {U'U', 18}, {U'R', 17}, {U'I', 20}, {U'E', 19}, {U'A', 21},
}};

// The click handler of SpeedButtonRound<button> (1..21; 11 and 12 answer the question panel).
void clickbutton(Game& g, int button);
// A click of a round button from the window: clickbutton, unless another handler is running (it
// waits inside delay), when the click only sounds.
void pressbutton(Game& g, int button);
// The window's close request: the exit command, unless another handler is running.
void closerequest(Game& g);

// The start every command shares: the click sound and a 30 ms pause when "Sound FX" is on, then
// whether the command may go on, which it may not during an automatic finish, with a question
// open, while the scene changes, while a checker flies or while the program is busy.
bool commandstart(Game& g);

void SpeedButtonRound3Click(Game& g);   // "Flip sides": the board mirrored, the position kept
void SpeedButtonRound8Click(Game& g);   // "Change checkers": the next of the three kinds
void SpeedButtonRound13Click(Game& g);  // "Minimize"
void SpeedButtonRound14Click(Game& g);  // "Help page"
void SpeedButtonRound15Click(Game& g);  // "Settings page"
void SpeedButtonRound16Click(Game& g);  // "Backgammon main website"
void SpeedButtonRound17Click(Game& g);  // "Display last results"
void SpeedButtonRound18Click(Game& g);  // "Check for newer version"
void SpeedButtonRound21Click(Game& g);  // "Game statistics"

// A local file as a file: address, every byte outside the unreserved characters and '/'
// percent-encoded.
std::string fileurl(const std::string& path);

// Writes the help page into the program folder unless the same page is there already. False
// when it could not be written.
bool installhelppage(const std::string& exeDir, std::string_view page);

}  // namespace qv
