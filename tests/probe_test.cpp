#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/probe.h"
#include "engine/dice.h"
#include "records/files.h"
#include "records/settings.h"
#include "tests/tempdir.h"

namespace qv {
namespace {

using nlohmann::json;

json ask(const json& req) {
  return json::parse(probe::handle(req.dump()));
}

json pos(std::vector<int> points, int wbar = 0, int bbar = 0, int woff = 0, int boff = 0) {
  return json{{"points", points},
              {"bar", {{"white", wbar}, {"black", bbar}}},
              {"off", {{"white", woff}, {"black", boff}}}};
}

std::vector<int> startPoints() {
  std::vector<int> p(24, 0);
  p[0] = 2;
  p[11] = 5;
  p[16] = 3;
  p[18] = 5;
  p[23] = -2;
  p[12] = -5;
  p[7] = -3;
  p[5] = -5;
  return p;
}

TEST(Probe, Phase) {
  json a = ask({{"op", "phase"}, {"pos", pos(startPoints())}});
  EXPECT_EQ(a, json::parse(R"({"phase":{"white":2,"black":2},"pips":{"white":167,"black":167}})"));

  std::vector<int> p(24, 0);
  p[23] = 1;  // white one on 24
  p[0] = -15;
  a = ask({{"op", "phase"}, {"pos", pos(p, 0, 0, 14, 0)}});
  EXPECT_EQ(a["phase"], json::parse(R"({"white":4,"black":3})"));
  EXPECT_EQ(a["pips"], json::parse(R"({"white":1,"black":15})"));

  std::vector<int> q(24, 0);
  q[5] = -15;
  a = ask({{"op", "phase"}, {"pos", pos(q, 1, 0, 14, 0)}});
  EXPECT_EQ(a["phase"]["white"], 1);
  EXPECT_EQ(a["pips"]["white"], 0);  // the bar is not counted
}

TEST(Probe, Ranmar) {
  json a = ask({{"op", "ranmar"}, {"ij", 1802}, {"kl", 9373}, {"skip", 20000}, {"count", 2}});
  ASSERT_EQ(a["values"].size(), 2u);
  EXPECT_EQ(a["values"][0].get<double>() * 16777216.0, 6533892.0);
  EXPECT_EQ(a["values"][1].get<double>() * 16777216.0, 14220222.0);
  EXPECT_TRUE(ask({{"op", "ranmar"}, {"ij", 31329}, {"kl", 0}, {"skip", 0}, {"count", 1}})
                  .contains("error"));
  EXPECT_TRUE(ask({{"op", "ranmar"}, {"ij", 0}, {"kl", 30082}, {"skip", 0}, {"count", 1}})
                  .contains("error"));
  EXPECT_EQ(ask({{"op", "ranmar"}, {"ij", 0}, {"kl", 0}, {"skip", 0}, {"count", 0}})["values"],
            json::array());
}

TEST(Probe, RollsFollowTheGenerators) {
  json a = ask({{"op", "rolls"}, {"seed", 4294967295u}, {"count", 50}});
  ASSERT_EQ(a["rolls"].size(), 50u);
  RuntimeRandom rnd;
  Ranmar uni;
  seedGenerators(rnd, uni, 4294967295u);
  TDice d;
  for (const json& r : a["rolls"]) {
    throwDice(d, rnd, uni);
    EXPECT_EQ(r, json::array({d.Die1, d.Die2}));
  }
  EXPECT_TRUE(ask({{"op", "rolls"}, {"seed", 4294967296ull}, {"count", 1}}).contains("error"));
  EXPECT_TRUE(ask({{"op", "rolls"}, {"seed", -1}, {"count", 1}}).contains("error"));
}

TEST(Probe, ReadSettings) {
  test::TempDir tmp;
  SettingsRecord r;
  r.matchLength = 7;
  r.score = {6, 2};
  r.rating = 1712.5;
  r.experience = 14;
  r.settings.Board = 2;
  ASSERT_TRUE(saveini(tmp.dir(), r));
  ASSERT_TRUE(writeFileAtomic(tmp.dir() + "user.txt", std::string("Nadia\r\n")));
  std::string dir = tmp.dir();
  dir.pop_back();  // with or without the slash
  json a = ask({{"op", "readsettings"}, {"dir", dir}});
  EXPECT_EQ(a["match"],
            json::parse(R"({"length":7,"score":{"white":2,"black":6},"in_progress":true})"));
  EXPECT_EQ(a["rating"], 1712.5);
  EXPECT_EQ(a["experience"], 14);
  EXPECT_EQ(a["name"], "Nadia");
  EXPECT_EQ(a["settings"]["Board"], 2);
  EXPECT_EQ(a["settings"].size(), 21u);

  test::TempDir empty;
  a = ask({{"op", "readsettings"}, {"dir", empty.dir()}, {"user", ""}});
  EXPECT_EQ(a["name"], "Player");
  EXPECT_EQ(a["rating"], 1500.0);
  EXPECT_EQ(a["match"]["in_progress"], false);
  EXPECT_EQ(a["settings"]["CheckersSpeed"], 2);
}

TEST(Probe, BadInputGetsAnErrorLine) {
  std::vector<int> fourteen = startPoints();
  fourteen[0] = 1;
  const std::string cases[] = {
      "",
      "{",
      "[]",
      "42",
      "\"phase\"",
      R"({})",
      R"({"op":7})",
      R"({"op":"fly"})",
      R"({"op":"legal"})",
      R"({"op":"phase"})",
      R"({"op":"phase","pos":{}})",
      R"({"op":"phase","pos":{"points":[1,2,3],"bar":{},"off":{}}})",
      json{{"op", "phase"}, {"pos", pos(fourteen)}}.dump(),
      json{{"op", "phase"}, {"pos", pos(std::vector<int>(24, 16))}}.dump(),
      R"({"op":"ranmar","ij":"1","kl":2,"skip":0,"count":1})",
      R"({"op":"ranmar","ij":1.5,"kl":2,"skip":0,"count":1})",
      R"({"op":"ranmar","ij":1,"kl":2,"skip":-1,"count":1})",
      R"({"op":"ranmar","ij":1,"kl":2,"skip":0,"count":18446744073709551615})",
      R"({"op":"rolls","seed":1,"count":99999999999})",
      R"({"op":"readsettings","dir":""})",
      R"({"op":"readsettings","dir":5})",
      "{\"op\":\"phase\xff\"}",
      std::string(100000, '['),
  };
  for (const std::string& c : cases) {
    const std::string line = probe::handle(c);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    json a;
    ASSERT_NO_THROW(a = json::parse(line)) << c.substr(0, 80);
    EXPECT_TRUE(a.contains("error")) << c.substr(0, 80);
  }
}

}  // namespace
}  // namespace qv
