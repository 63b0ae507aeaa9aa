// A recorded game replays to the same end: three game minutes of the school
// played by the bot and recorded, then the record played back without the bot
// with the same seed, must end on the same state hash. Everything the bot does
// beside its input (its looks at the world, its choices) must leave the game as
// it was. The first run also writes the trace of her mind, so the replay shows
// that watching her changed nothing she did.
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

// 0 when the texts are the same, else the number of the first line that differs.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string x, y;
  for (int number = 1;; ++number) {
    const bool moreLeft = static_cast<bool>(std::getline(left, x)), moreRight = static_cast<bool>(std::getline(right, y));
    if (!moreLeft && !moreRight) return 0;
    if (moreLeft != moreRight || x != y) return number;
  }
}

int LinesWith(const std::string& text, const std::string& verb) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(" " + verb + " ") != std::string::npos;
  return count;
}

}  // namespace

TEST(Replay, ARecordedBotGameReplaysWithoutTheBotWithTheSameSeedToTheSameStateHash) {
  enginetest::TempFolder folder;
  const auto record = folder.path() / "record.txt";
  const auto trace = folder.path() / "trace.jsonl";
  const std::string game = "--headless --scene School --seed 9 --seconds " + std::to_string(kGameSeconds) + " --data home";

  const apptest::Outcome played = apptest::RunIn(folder.path(), KURUNE_BINARY,
                                                 game + " --bot --skip-opening --record " + record.string() + " --trace " +
                                                     trace.string());
  ASSERT_EQ(played.status, 0) << played.said;
  ASSERT_NE(played.said.find("the bot (skill 1.00) played to"), std::string::npos) << played.said;
  const std::string hash = HashOf(played.said);
  ASSERT_FALSE(hash.empty()) << played.said;
  const std::string recorded = engine::ReadFile(record).value_or("");
  EXPECT_GT(LinesWith(recorded, "joystick"), 10) << "the bot walked";
  EXPECT_GT(LinesWith(recorded, "look"), 100) << "the bot looked about";

  std::filesystem::remove_all(folder.path() / "home");  // the replay starts from the same empty home
  const auto retrace = folder.path() / "retrace.jsonl";
  const apptest::Outcome replayed =
      apptest::RunIn(folder.path(), KURUNE_BINARY, game + " --input " + record.string() + " --trace " + retrace.string());
  ASSERT_EQ(replayed.status, 0) << replayed.said;
  EXPECT_EQ(replayed.said.find("the bot"), std::string::npos) << replayed.said;
  EXPECT_EQ(HashOf(replayed.said), hash) << "played:\n" << played.said << "\nreplayed:\n" << replayed.said;
  EXPECT_EQ(FirstDifferentLine(engine::ReadFile(trace).value_or(""), engine::ReadFile(retrace).value_or("")), 0)
      << "her mind went the same way, step by step";

  // The trace: one line per physics step, each her whole mind.
  std::istringstream lines(engine::ReadFile(trace).value_or(""));
  int count = 0;
  std::set<std::string> states, floorTiles;
  for (std::string line; std::getline(lines, line); ++count) {
    const nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(step.is_discarded()) << "line " << count + 1 << " is not JSON: " << line;
    for (const char* key : {"step", "time", "state", "prevState", "temper", "anger", "difficulty", "cooldowns", "position",
                            "path", "destination", "sight", "noise", "playerRoom", "floorTile"})
      ASSERT_TRUE(step.contains(key)) << key << " missing in line " << count + 1;
    states.insert(step["state"].get<std::string>());
    if (step["floorTile"].is_object()) floorTiles.insert(step["floorTile"]["name"].get<std::string>());
  }
  EXPECT_NEAR(count, kGameSeconds / kPhysicsStep, 2) << "one line per physics step";
  EXPECT_GT(states.size(), 1u) << "she did more than one thing in three minutes";
  EXPECT_GT(floorTiles.size(), 1u) << "the player crossed tiles";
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
