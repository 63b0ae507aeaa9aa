// A recorded game replays to the same end: three game minutes of the school
// played from a script and recorded, then the record played back with the same
// seed, must end on the same state hash. The first run also writes the trace of
// her mind, so the replay shows that watching her changed nothing she did.
#include <gtest/gtest.h>

#include <cmath>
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

// A restless player: the chair's struggle, looks around, walks in turns, runs, uses what is ahead.
std::string RestlessPlayer() {
  std::ostringstream script;
  script << "0.5s tap Space\n";  // the tutorial screen's start
  for (int second = 1; second < kGameSeconds; ++second) {
    const double t = second;
    script << t << "s tap " << (second % 2 ? "QuickLeftBtn" : "QuickRightBtn") << "\n";
    script << t + 0.25 << "s look " << std::sin(t) * 4.0 << " " << std::cos(t * 0.7) * 2.0 << "\n";
    if (second % 5 == 0) script << t + 0.5 << "s joystick " << std::sin(t * 0.3) << " " << 0.6 + 0.4 * std::cos(t) << "\n";
    if (second % 7 == 0) script << t + 0.5 << "s tap E\n";
    if (second % 11 == 0) script << t + 0.1 << "s down LeftShift\n" << t + 2.1 << "s up LeftShift\n";
  }
  return script.str();
}

std::string HashOf(const std::string& said) {
  std::smatch found;
  return std::regex_search(said, found, std::regex("state hash ([0-9a-f]{16})")) ? found[1].str() : "";
}

}  // namespace

TEST(Replay, ARecordedSchoolGameReplaysWithTheSameSeedToTheSameStateHash) {
  enginetest::TempFolder folder;
  const auto script = folder.path() / "restless.txt";
  const auto record = folder.path() / "record.txt";
  const auto trace = folder.path() / "trace.jsonl";
  ASSERT_TRUE(engine::WriteFileAtomic(script, RestlessPlayer()));
  const std::string game = "--headless --scene School --seed 7 --seconds " + std::to_string(kGameSeconds) + " --data home";

  const apptest::Outcome played = apptest::RunIn(
      folder.path(), KURUNE_BINARY, game + " --input " + script.string() + " --record " + record.string() + " --trace " + trace.string());
  ASSERT_EQ(played.status, 0) << played.said;
  const std::string hash = HashOf(played.said);
  ASSERT_FALSE(hash.empty()) << played.said;

  std::filesystem::remove_all(folder.path() / "home");  // the replay starts from the same empty home
  const apptest::Outcome replayed = apptest::RunIn(folder.path(), KURUNE_BINARY, game + " --input " + record.string());
  ASSERT_EQ(replayed.status, 0) << replayed.said;
  EXPECT_EQ(HashOf(replayed.said), hash) << "played:\n" << played.said << "\nreplayed:\n" << replayed.said;

  // The trace: one line per physics step, each her whole mind.
  std::istringstream lines(engine::ReadFile(trace).value_or(""));
  int count = 0;
  std::set<std::string> states;
  for (std::string line; std::getline(lines, line); ++count) {
    const nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(step.is_discarded()) << "line " << count + 1 << " is not JSON: " << line;
    for (const char* key : {"step", "time", "state", "prevState", "temper", "anger", "difficulty", "cooldowns", "position",
                            "path", "destination", "sight", "noise", "playerRoom", "floorTile"})
      ASSERT_TRUE(step.contains(key)) << key << " missing in line " << count + 1;
    states.insert(step["state"].get<std::string>());
  }
  EXPECT_NEAR(count, kGameSeconds / kPhysicsStep, 2) << "one line per physics step";
  EXPECT_GT(states.size(), 1u) << "she did more than one thing in three minutes";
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
