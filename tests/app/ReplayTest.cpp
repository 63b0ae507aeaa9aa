// A recorded game replays to the same end: three game minutes of the school
// played by the bot and recorded, then the record played back with the same
// seed, must end on the same state hash. The bot's run also writes the trace of
// her mind, so the replay shows that watching her changed nothing she did.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../engine/core/TempFolder.h"
#include "RunProgram.h"
#include "engine/core/FileIO.h"

namespace {

constexpr int kGameSeconds = 180;
constexpr double kPhysicsStep = 0.02;

std::string HashOf(const std::string& said) {
  std::smatch found;
  return std::regex_search(said, found, std::regex("state hash ([0-9a-f]{16})")) ? found[1].str() : "";
}

}  // namespace

TEST(Replay, ARecordedBotGameReplaysWithTheSameSeedToTheSameStateHash) {
  enginetest::TempFolder folder;
  const auto record = folder.path() / "record.txt";
  const auto trace = folder.path() / "trace.jsonl";
  const std::string school = "--headless --scene School --seed 7 --data home";
  // A bot that has seen the opening once skips it: its three minutes are her hunt.
  ASSERT_EQ(apptest::RunIn(folder.path(), KURUNE_BINARY, school + " --bot --frames 60").status, 0);
  const std::string game = school + " --seconds " + std::to_string(kGameSeconds);

  const apptest::Outcome played =
      apptest::RunIn(folder.path(), KURUNE_BINARY, game + " --bot --record " + record.string() + " --trace " + trace.string());
  ASSERT_EQ(played.status, 0) << played.said;
  const std::string hash = HashOf(played.said);
  ASSERT_FALSE(hash.empty()) << played.said;

  std::filesystem::remove_all(folder.path() / "home");  // the record brings the preferences the game started with
  const apptest::Outcome replayed = apptest::RunIn(folder.path(), KURUNE_BINARY, game + " --input " + record.string());
  ASSERT_EQ(replayed.status, 0) << replayed.said;
  EXPECT_EQ(HashOf(replayed.said), hash) << "played:\n" << played.said << "\nreplayed:\n" << replayed.said;

  // The trace: one line per physics step, each her whole mind.
  std::istringstream lines(engine::ReadFile(trace).value_or(""));
  int count = 0;
  std::set<std::string> states, tiles;
  for (std::string line; std::getline(lines, line); ++count) {
    const nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(step.is_discarded()) << "line " << count + 1 << " is not JSON: " << line;
    for (const char* key : {"step", "time", "awake", "state", "prevState", "temper", "anger", "difficulty", "cooldowns",
                            "position", "path", "destination", "sight", "noise", "playerRoom", "floorTile"})
      ASSERT_TRUE(step.contains(key)) << key << " missing in line " << count + 1;
    if (step["awake"].get<bool>()) states.insert(step["state"].get<std::string>());
    if (step["floorTile"].is_object()) tiles.insert(step["floorTile"]["name"].get<std::string>());
  }
  std::smatch steps;
  ASSERT_TRUE(std::regex_search(played.said, steps, std::regex("([0-9]+) physics steps"))) << played.said;
  EXPECT_NEAR(count, std::stoi(steps[1].str()), 1) << "one line per physics step";
  EXPECT_GT(states.size(), 1u) << "she did more than one thing while awake";
  EXPECT_GT(tiles.size(), 1u) << "the bot walked from tile to tile";
}

TEST(Replay, ATraceOutsideAHeadlessRunOrToAnUnwritableFileIsRefusedClearly) {
  enginetest::TempFolder folder;
  const apptest::Outcome windowed = apptest::RunIn(folder.path(), KURUNE_BINARY, "--trace t.jsonl");
  EXPECT_EQ(windowed.status, 2) << windowed.said;
  EXPECT_NE(windowed.said.find("--trace writes from a run without a window"), std::string::npos) << windowed.said;
  const apptest::Outcome unwritable =
      apptest::RunIn(folder.path(), KURUNE_BINARY, "--headless --scene School --frames 2 --data home --trace no/such/folder/t.jsonl");
  EXPECT_EQ(unwritable.status, 1) << unwritable.said;
  EXPECT_NE(unwritable.said.find("cannot write trace file no/such/folder/t.jsonl"), std::string::npos) << unwritable.said;
}
