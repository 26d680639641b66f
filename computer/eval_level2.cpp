// Level 2 of the computer's evaluator (the default "Game level"): fixed constants, no weights.
#include <algorithm>

#include "computer/eval.h"

namespace qv {

namespace {

std::size_t idx(int i) {
  return static_cast<std::size_t>(i);
}

// 3 and 4: the phase terms, without and with contact.
std::int32_t phaseterm(const TNodeView& v, std::int32_t allHome, std::int32_t bearingOff) {
  switch (v.blackPhase) {
    case phRunning:
      return v.odds.WhiteBackgammon > 50 ? 200 : 100;
    case phOnBar:
      return 2;
    case phBack:
      return 6;
    case phAllHome:
      return allHome;
    case phBearingOff:
      return bearingOff + (v.odds.WhiteGammon > 50 ? 2500 : 0);
  }
  return 0;
}

}  // namespace

std::int32_t level2score(const TNodeView& v) {
  const auto& W = v.sc.white;
  const auto& B = v.sc.black;
  const TPointSets& S = v.sets;
  const TOdds& o = v.odds;
  const bool cont = v.isContact;
  const int phase = v.blackPhase;
  const int bar = W[0];  // white checkers on the bar

  // Shots on black's blots: white checkers (points, or the bar for a home blot) within six
  // behind each blot, one per occupied point.
  int outshots = 0, homeshots = 0;
  foreachin(S.blackBlot, 7, 24, [&](int p) { outshots += countin(S.whiteAny, p - 6, p - 1); });
  foreachin(S.blackBlot, 1, 6, [&](int p) { homeshots += countin(S.whiteAny, 0, p - 1); });
  const int madehome = countin(S.blackMade, 1, 6);
  const bool closedB = madehome == 6;
  const bool closedW = countin(S.whiteMade, 19, 24) == 6;
  const int runB = closedrun(S.blackMade, 12, 1);
  const int runW = closedrun(S.whiteMade, 13, 24);
  const int anchors = countin(S.blackMade, 19, 24);
  const int whitehomeblots = countin(S.whiteBlot, 19, 24);

  std::int32_t score = 0;

  // 1: every point black occupies: 1 for a blot, 4 for two, 5 for more.
  foreachin(S.blackAny, 1, 24, [&](int p) {
    score += B[idx(p)] == 1 ? 1 : B[idx(p)] == 2 ? 4 : 5;
  });

  // 2, 3: the race.
  if (!cont) {
    score += 400;
    if (o.BlackWin >= 45) score += 500000;
    score += phaseterm(v, 500000, 550100);
  }

  // 4: the phase with contact.
  if (cont) score += phaseterm(v, 1000000, 3600000);

  // 5: bearing off in a race: borne-off checkers, gaps, stacks and their distance.
  if ((phase == phAllHome || phase == phBearingOff) && !cont) {
    score += 10000 * B[0];
    for (int p = 1; p <= 6; ++p) {
      const int n = B[idx(p)];
      if (n == 0) score -= 500;
      if (n >= 3) score -= 200 + n;
      score -= p * p * n;
    }
  }

  // 6: bearing off against contact.
  if ((phase == phAllHome || phase == phBearingOff) && cont) {
    if (o.BlackWin > 50) score += 900;
    score -= 1000 * homeshots;
    foreachin(S.blackMade, 1, 6, [&](int p) { score += 500 * p; });
    score += B[0];
    int even = 0;
    for (int p = 6; p >= 1 && even < 2; --p)
      if (B[idx(p)] > 0 && B[idx(p)] % 2 == 0) score += 100, ++even;
    score += 2 * bar;
    if (o.BlackWin < 30) score += 50 * bar;
  }

  // 7: running in a race: the outfield points, and the distance from home.
  if (phase <= phBack && !cont) {
    if (B[7] >= 1) score += 5;
    if (B[12] >= 1) score += 4;
    if (B[13] >= 1) score += 2;
    if (B[18] >= 1) score += 3;
    for (int p = 7; p <= 24; ++p) score -= 10 * (p - 6) * B[idx(p)];
    for (int p = 1; p <= 6; ++p) score += (7 - p) * B[idx(p)];
    for (int p = 1; p <= 6; ++p) score += 20 * B[idx(p)];
  }

  // 8: the middle game.
  if (phase <= phBack && cont) {
    // 8a: the key outfield points.
    if (B[7] >= 1) score += 5;
    if (B[12] >= 1) score += 4;
    if (B[13] >= 1) score += 22;
    if (B[18] >= 1) score += 20;

    // 8b, 8c, 8d: home points, a closed board, a closed run of points below the mid-point.
    foreachin(S.blackMade, 1, 6, [&](int p) { score += 70 * p; });
    if (closedB) score += 1000;
    if (runB >= 2) score += 100 * runB;

    // 8e, 8f, 8g: white on the bar against the home board.
    if (bar > 0) {
      score += 900000 * madehome;
      if (o.BlackWin < 60) score += 2000 * madehome;
      if (homeshots <= 1 && ((!closedW && runW <= 4) || anchors > 0)) score += 10;
    }
    if (bar > 0 && (homeshots > 1 || madehome <= 2)) score -= 1000000;
    if (o.BlackWin < 30 && bar < homeshots) score += 100000 * bar;

    // 8h: shots when ahead.
    if (o.BlackWin > 50) score -= 1000 * (10 * homeshots + outshots);

    // 8i: white checkers in black's home board with black points in front of them.
    foreachin(S.whiteAny, 1, 6, [&](int p) {
      foreachin(S.blackMade, p + 1, p + 6,
                [&](int q) { score += 1000 * (q - p) * (q - p) * W[idx(p)]; });
    });

    // 8j, 8k: shots.
    score += -4 * outshots - 5 * homeshots;
    if (o.BlackWin < 40) score -= 100 * outshots;

    // 8l: points made outside with spare checkers counted against them.
    foreachin(S.blackMade, 7, 24, [&](int p) { score += 15 - B[idx(p)]; });

    // 8m, 8n, 8o, 8p: white on the bar.
    if (bar > 0) score += 10;
    if (whitehomeblots > 0 && bar > 0) score += 15 * bar - 8 * homeshots;
    if (o.BlackWin < 40 && bar > 0) score += 20 * bar - 11 * homeshots;
    if (o.BlackWin < 15 && bar > 0) score += 4500 * bar - 3000 * homeshots;

    // 8q, 8r, 8s: made points by their distance from black's start.
    foreachin(S.blackMade, 6, 24, [&](int p) { score += 5 * (24 - p); });
    if (o.BlackWin > 40) foreachin(S.blackMade, 19, 24, [&](int p) { score += 20 * (24 - p); });
    if (runW >= 3) foreachin(S.blackMade, 19, 24, [&](int p) { score += 200 * (24 - p); });

    // 8t: ahead and running.
    if (o.BlackWin > 30 && phase == phRunning) score += 900;

    // 8u: back checkers with a free way out.
    foreachin(S.blackAny, 19, 24, [&](int p) {
      const int n = B[idx(p)];
      if (W[idx(p - 6)] <= 1 || W[idx(p - 5)] <= 1) {
        score += 5 * (24 - p) * n;
        if (madehome >= 3) score += 2000 * (24 - p) * n;
      }
    });

    // 8v: back checkers facing a backgammon.
    if (o.WhiteBackgammon > 70) score -= 10000 * countin(S.blackAny, 19, 24);

    // 8w: gaps in black's outfield while white is on the bar.
    if (bar >= 1) score -= closedrun(~S.blackAny, 7, 24);
  }
  return score;
}

}  // namespace qv
