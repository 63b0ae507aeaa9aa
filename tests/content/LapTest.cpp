// A scripted lap of the movement yard, driven as the headless runner drives a
// run: the committed lap script, one frame at a time, then the summary line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/MovementYard.h"
#include "content/PlaySummary.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "player/body/PlayerController.h"

using namespace engine;

namespace {

// A missing file and a script that does not parse both give an empty list, which the lap test
// refuses before it starts. A parse error also records a failure with its line and message.
std::vector<InputEvent> LapScript() {
  const auto text = ReadFile(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets/scripts/lap.txt");
  if (!text) return {};
  InputScriptError error;
  auto events = ParseInputScript(*text, &error);
  EXPECT_TRUE(events) << "line " << error.line << ": " << error.message;
  return events.value_or(std::vector<InputEvent>{});
}

/// What the lap went through, frame by frame.
struct LapRecord {
  // The starting values are neutral for the running maximum and minimum: feet on the floor, full
  // health, no fall.
  bool crawled = false;
  bool climbed = false;
  float highestFeet = 0.0f;
  float lowestHealth = 100.0f;
  float longestFall = 0.0f;
};

}  // namespace

TEST(MovementYard, IsInTheBuildListAfterTheDemoYard) {
  Log::SetPrinting(false);
  Engine engine;
  content::RegisterScenes(engine);
  // The menu, the loading scene and the first level come first.
  EXPECT_EQ(engine.scenes().BuildIndexOf("MainMenu"), 0);
  EXPECT_EQ(engine.scenes().BuildIndexOf("Loading"), 1);
  EXPECT_EQ(engine.scenes().BuildIndexOf("School"), 2);
  EXPECT_GT(engine.scenes().BuildIndexOf(content::kMovementYardScene), engine.scenes().BuildIndexOf("DemoYard"));
  EXPECT_EQ(content::PlaySummary(engine), "") << "no player, no summary";
}

TEST(MovementYard, AScriptedLapVisitsEveryFeatureAndComesBackUnhurt) {
  Log::SetPrinting(false);
  std::vector<InputEvent> events = LapScript();
  ASSERT_FALSE(events.empty());
  Engine engine;
  content::RegisterScenes(engine);
  ASSERT_TRUE(engine.scenes().LoadScene(content::kMovementYardScene));
  // The loaded scene gets one frame to itself before any scripted input reaches it.
  engine.Frame();
  ScriptedInput lap(std::move(events));
  // The engine is handed the address of a local, so lap has to outlive every frame that reads from
  // it.
  engine.SetInputSource(&lap);

  LapRecord seen;
  PlayerController* player = nullptr;
  // At most 1800 frames. A finished script ends the loop only once frame passes 1680, so one that
  // is done at frame 1500 still leaves the body about 180 frames to come to rest before its
  // position is checked.
  for (int frame = 0; frame < 60 * 30 && !(lap.finished() && frame > 60 * 28); ++frame) {
    engine.Frame();
    player = engine.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Or-ing keeps the flag set once it has been true, however briefly the posture lasted.
    seen.crawled |= player->state == Posture::Crawling;
    seen.climbed |= player->onLadder;
    // The transform sits 1 m above the feet, hence the subtraction here and the same metre added
    // to the start position below.
    seen.highestFeet = std::max(seen.highestFeet, player->transform()->position().y - 1.0f);
    seen.lowestHealth = std::min(seen.lowestHealth, player->GetHealth());
    seen.longestFall = std::max(seen.longestFall, player->fallDistance);
  }
  EXPECT_TRUE(seen.crawled);
  EXPECT_TRUE(seen.climbed);
  EXPECT_GT(seen.highestFeet, content::MovementYard::kPlatformHeight - 0.1f);
  EXPECT_GT(seen.longestFall, content::MovementYard::kPlatformHeight - 0.5f) << "dropped off the platform";
  EXPECT_FLOAT_EQ(seen.lowestHealth, 100.0f) << "a drop from the platform is below the damage threshold";

  // The pointer is valid here: the loop runs at least once, and its assertion ends the test if no
  // player is found.
  const Vector3 end = player->transform()->position();
  const Vector3 start = content::MovementYard::kStart + Vector3(0.0f, 1.0f, 0.0f);
  EXPECT_LT(Vec3::Distance(end, start), 1.5f) << "back where the lap began";
  const std::string summary = content::PlaySummary(engine);
  EXPECT_NE(summary.find("standing"), std::string::npos) << summary;
  EXPECT_NE(summary.find("health 100"), std::string::npos) << summary;
  // Searching backwards from position 0 can match only at the very beginning, so this tests how
  // the summary starts.
  EXPECT_EQ(summary.rfind("player at (", 0), 0u) << summary;
}
