// The game state: the board, the dice, the turn snapshot, the cube and match, the options and
// the control flags. One TGameState per game; everything is plain data.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/options.h"
#include "engine/random.h"
#include "engine/sides.h"
#include "platform/types.h"

namespace qv {

enum TPhase : std::uint8_t {
  phRunning = 0,     // none of the below
  phOnBar = 1,       // a checker on the bar
  phBack = 2,        // a checker in the opponent's home board
  phAllHome = 3,     // all 15 on the own home points
  phBearingOff = 4,  // home points plus borne off make 15
};

// The position of both sides. Points are 1..24 (index 0 unused).
struct TBoard {
  std::array<std::uint8_t, 25> PointCount{};  // checkers on each point
  std::array<std::uint8_t, 25> PointOwner{};  // side code; meaningful only while the count > 0
  std::array<std::uint8_t, 2> Bar{};
  std::array<std::uint8_t, 2> Off{};
  std::array<TPhase, 2> Phase{phRunning, phRunning};
  std::array<std::uint16_t, 2> Pips{};  // checkers on the bar not counted
};

// The position, dice and cube at the last roll: the source of undo and of a saved game.
struct TTurnSnapshot {
  std::array<std::uint8_t, 25> counts{};
  std::array<std::uint8_t, 25> owners{};
  std::uint8_t die1 = 0, die2 = 0;
  std::array<std::uint8_t, 2> off{};  // by side code
  std::array<std::uint8_t, 2> bar{};
  std::uint8_t cubeValue = 1;
  std::uint8_t humanToMove = 0;
  std::uint8_t cubeOwner = 0;
  std::uint8_t cubeEnabled = 0;
};

struct TDice {
  std::uint8_t Die1 = 1;                    // the left die; in the opening throw the human's
  std::uint8_t Die2 = 1;                    // in the opening throw the computer's
  std::array<std::uint8_t, 4> Remaining{};  // values still to play, high die first; played = 0
  std::array<std::uint16_t, 2> Rolls{};     // rolls of each side this game
  std::array<double, 2> AvgRoll{};          // running mean of (high + low) / 2
  std::array<std::uint16_t, 2> Doublets{};  // doubles rolled this game
};

struct TCube {
  std::uint8_t Value = 1;  // 1..64
  std::uint8_t Owner = 0;  // side code; means nothing at value 1
};

struct TMatch {
  std::uint32_t Length = kDefaultMatchLength;  // points to win, 1..64
  std::array<std::uint32_t, 2> Score{0, 0};    // by side code
  std::uint8_t InProgress = 0;
  std::uint8_t GameNumber = 0;    // games started in this match, the current one included
  std::uint8_t CrawfordGame = 0;  // number of the Crawford game, 0 not yet determined
  platform::DateTime MatchStart, GameStart;
  std::uint8_t LastPoints = 0;                   // points of the game that ended last
  std::array<double, 2> MatchAvgRoll{};          // mean of the games' average rolls, by side
  std::array<std::uint16_t, 2> MatchDoublets{};  // doubles rolled in the match, by side
  std::uint8_t SpeedBeforeFinish = 0;            // "Checkers speed" while a game is finished
};

// Commands that wait for the end of the game they resigned.
enum class PendingAction : std::uint8_t { None = 0, Load = 1, NewGame = 2, Exit = 3 };

struct TGameState {
  // Board
  TBoard board;
  std::array<std::uint8_t, 25> SlotPoint{};  // slot -> point, and point -> slot
  std::array<std::uint16_t, 2> MaxPips{};    // highest pip count this game

  // Turn
  std::uint8_t HumanToMove = 0;
  std::uint8_t ComputerStartsNext = 0;  // alternate mode: the computer opens the next game

  TDice dice;
  TTurnSnapshot snapshot;
  TCube cube;
  TMatch match;

  // Options and profile
  TSettings settings = defaultSettings();
  TPlayerProfile profile;
  std::string HumanName = kDefaultNickname;
  std::string ComputerName = "Computer";

  // Control flags
  std::uint8_t GameInProgress = 0;
  std::uint8_t Busy = 0;       // the board ignores the mouse
  std::uint8_t SceneBusy = 0;  // a scene operation is changing layers
  std::uint8_t InFlight = 0;   // a checker is flying
  std::uint8_t QuestionOpen = 0;
  std::uint8_t QuestionCode = 0;
  std::uint8_t QuestionButtons = 0;  // 1: OK alone, 2: Yes and No
  std::uint8_t QuestionGrowing = 0;  // the panel is still opening: it cannot be answered yet
  // A handler of the window's input or of the main loop's drivers is running (it may wait inside
  // delay while more input arrives): other input is dropped and the drivers skip their tick.
  std::uint8_t Handling = 0;
  PendingAction Pending = PendingAction::None;
  std::uint8_t CubeClicked = 0;
  std::uint8_t AutoFinish = 0;
  std::int32_t AutoFinishTicks = 0;
  std::uint8_t DoubleDropped = 0;
  std::uint8_t SplashTicks = 0;

  // Planned plays
  std::uint8_t PlanStepInFlight = 0;
  std::uint8_t ComputerPlanStep = 0;
  std::uint8_t HumanPlanStep = 0;
  std::uint8_t PlanLastStep = 0;

  // Human input
  platform::KeyMods ClickShift;
  std::uint8_t LastTargetSlot = 0;
  std::array<std::uint8_t, 25> Marks{};       // legal-destination marks by slot [1..24]
  std::array<std::uint8_t, 25> ShownMarks{};  // what the marks display drew last
  std::uint8_t ShownStyle = 255;              // "Bar display" style drawn last
  std::uint8_t FadeOut = 0;

  // The hint strip: the text last shown, and the countdown of its fade.
  std::string HintText;
  std::uint8_t HintFade = 0;

  // Statistics of the current game's evaluations (four values).
  std::array<double, 4> EvalStats{};

  // Paths, each ending in '/'.
  std::string ExeDir, SystemDir;

  // The two generators behind the dice.
  RuntimeRandom rnd;
  Ranmar uni;
};

}  // namespace qv
