// One game of the program: its state, the platform it runs on, and the hooks through which the
// engine reaches the board scene, the panels, the winning chances and the sounds.
//
// A press goes from a form to one game function, which changes the state and calls the hooks;
// nothing in the hooks reaches back up.
#pragma once

#include <cstdint>

#include "engine/mainloop.h"
#include "engine/state.h"
#include "platform/platform.h"

namespace qv {

struct Game;

// The wave players, by number.
enum class Sound : std::uint8_t {
  Welcome = 1,
  Startup = 2,
  Dice = 4,
  Click = 6,
};

// Filled in by the scene, the panels, the winning-chance estimate and the sound player. Every
// hook does nothing by default, except placechecker, which at least updates the board model.
class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // Board scene: adds a checker of side on top of the point shown at slot (board and sprite).
  virtual void placechecker(Game& g, int slot, int side);
  // Moves the cube to where its value and owner put it.
  virtual void cubmov(Game&) {}
  // Draws the dice of side with the given intensities (0..255), rolling or not.
  virtual void drawdice(Game&, int /*side*/, std::uint8_t /*i1*/, std::uint8_t /*i2*/,
                        bool /*rolling*/) {}
  // Shows picture on dice layer 0..3 (0, 1 black; 2, 3 white) at alpha; 0 hides it.
  virtual void setdicelayer(Game&, int /*layer*/, int /*picture*/, std::uint8_t /*alpha*/) {}
  virtual void repaintboard(Game&) {}

  // Panels.
  virtual void showcomputername(Game&) {}
  virtual void ovalalb(Game&) {}  // the human's name panel
  virtual void showscore(Game&) {}
  virtual void showhumancount(Game&) {}
  virtual void showcomputercount(Game&) {}

  // Winning chances, recomputed before the pips are counted.
  virtual void procente(Game&) {}

  // Starts a wave player; the caller has checked the sound settings.
  virtual void play(Game&, Sound) {}
};

struct Game {
  Game(platform::Platform& platform, GameHooks& gameHooks) : pf(platform), hooks(&gameHooks) {}

  TGameState s;
  platform::Platform& pf;
  GameHooks* hooks;
  MainLoopTimers timers;
};

// Starting position: 2 on 1, 5 on 12, 3 on 17, 5 on 19 for the human; 2 on 24, 5 on 13, 3 on 8,
// 5 on 6 for the computer; cube to 1 in the middle; snapshot; phases; pips; panels.
void initposition(Game& g);
// Recomputes phases of both sides, the human first.
void calcphases(TGameState& s);
// Winning chances, pip counts of both sides, their maxima, and the pip displays.
void countpips(Game& g);
// Copies position, dice, cube and turn into the turn snapshot.
void takesnapshot(TGameState& s);
// Clears the per-game statistics and marks a game in progress.
void resetgamestats(TGameState& s);
// Throws both dice; takes the snapshot during a game; with sound and "Sound FX", the dice sound.
void rolldice(Game& g, bool sound);
// Decides who opens a new game and shows the opening roll, then counts the roll.
void firstmove(Game& g);
// Shows the opening throw: the human's die on the first white die, the computer's on the first
// black one, after a short rolling animation when "Dice animation" is on.
void openingroll(Game& g, int humanDie, int computerDie);

}  // namespace qv
