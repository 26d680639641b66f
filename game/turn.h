// The human's moves, the planned steps of a play, the legal-destination marks, the board's
// mouse handlers, the passing of the turn, the question panel and undo.
#pragma once

#include <string>

#include "game/game.h"
#include "platform/types.h"

namespace qv {

// Question panel codes.
enum QuestionCode : std::uint8_t {
  qGameLoaded = 1,
  qResignLoad = 2,
  qResignNew = 3,
  qAllDice = 4,
  qTime = 5,
  qResignExit = 6,
  qResignStop = 7,
  qGameOver = 8,
  qMatchInProgress = 9,
  qHumanDoubles = 10,
  qCrawford = 11,
  qComputerDoubles = 12,
  qChecking = 13,
};
inline constexpr char kGrow = 'a';  // animation mark of the growing panel

// Consumes one remaining die of that value and dims the played dice.
void usedie(Game& g, int die);

// The human's move of the checker on slot with the die the button picks (or the other one).
// mods: the keys held by the press; with Shift or Ctrl the checker goes on after it lands.
void humanmove(Game& g, int slot, platform::MouseButton button, platform::KeyMods mods = {});
void humanenter(Game& g, platform::MouseButton button, platform::KeyMods mods = {});
// One step of a planned play, with its die.
void planhumanmove(Game& g, int slot, int die);
void planhumanenter(Game& g, int die);
void computermove(Game& g, int slot, int die);
void computerenter(Game& g, int die);

// Legal-destination marks for the checker on slot, or for entering.
void markmoves(Game& g, int slot);
void markentries(Game& g);

// The board view's mouse handlers and the cube's press handler.
void Image321MouseDown(Game& g, const platform::MouseEvent& e);
void Image321MouseMove(Game& g, const platform::MouseEvent& e);
void Image321MouseUp(Game& g, const platform::MouseEvent& e);
void cubapasat(Game& g);

// Ends the human's turn when allowed and starts the computer's, or starts the human's.
void endturn(Game& g);
// Whether the human's turn so far used fewer pips than the best legal play of the roll.
bool humanmustplaymore(const TGameState& s);

// Opens the question panel over the board.
void askquestion(Game& g, int code, char mark, const std::string& title, const std::string& line1,
                 const std::string& line2, const std::string& line3, int buttons);
void SpeedButtonRound11Click(Game& g);  // Yes, or OK
void SpeedButtonRound12Click(Game& g);  // No
void SpeedButtonRound7Click(Game& g);   // undo: back to the position of the roll

// The human's turn may be taken back: a game, the human's roll, nothing running.
bool humancanrewind(const TGameState& s);
// Puts the position and the dice of the human's roll back, every checker opaque.
void backtoroll(Game& g);

// One idle pass: a frame of the flying checker, and what follows its landing.
void IdleHandler(Game& g);

// Connects the board view's and the cube's mouse events to the handlers above.
void wireboard(Game& g);

}  // namespace qv
