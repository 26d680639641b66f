// Matches and games: starting them, stopping and finishing them, the end of a game with its
// score, and the rating and experience at the end of a match.
#pragma once

#include <string>

#include "game/game.h"
#include "records/rating.h"
#include "records/settings.h"
#include "records/timetext.h"

namespace qv {

// Nothing is running: no question, scene change, flight or long command.
bool programidle(const TGameState& s);
// The current game is the match's Crawford game.
bool crawfordgame(const TGameState& s);

void SpeedButtonRound1Click(Game& g);         // "Play a new game"
void SpeedButtonRound1ClickDublura(Game& g);  // the same, after a resigned game was acknowledged
void SpeedButtonRound9Click(Game& g);         // "Stop current game"
void SpeedButtonRound10Click(Game& g);        // "Finish current game"
void Timer3Timer(Game& g);                    // one tick of the automatic finish
void SpeedButtonRound19Click(Game& g);        // "Post your ratings"

// The end of a game: winner, result, points, the match score and, at a match's end, the rating,
// then the game-over panel (growing when animated).
void endgame(Game& g, bool animated);

// The points a finished game scores: result type (1 single, 2 gammon, 3 backgammon).
int resulttype(const TGameState& s, int winner);

// The settings file's record from the live game (options, match, rating, experience).
SettingsRecord settingsrecord(const TGameState& s);

}  // namespace qv
