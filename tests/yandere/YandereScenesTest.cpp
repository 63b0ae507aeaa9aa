// Her side of the opening and the bad ending: forty lines with their cues, her
// walk out, three lines before the fatality, and her getting up after a sleep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/CameraStandIn.h"
#include "YandereFixture.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "yandere/ai/YandereTypes.h"

using namespace yanderetest;

namespace {

// Seconds that each spoken line lasts, and the pause set after it. The run times in the tests
// below are worked out from these two.
constexpr float kLine = 1.0f;
constexpr float kWait = 0.5f;

struct Scenes : ::testing::Test {
  engine::LogCapture log;
  FaceScene scene;
  playertest::CameraStandIn* camera = nullptr;
  engine::Animator* introCam = nullptr;
  engine::Animator* eyelids = nullptr;

  // Leaves her controller enabled but does not set isActive, so that a test can fill in its voices
  // and cues first and then start the scene itself.
  void SetUp() override {
    engine::Log::SetPrinting(false);
    {
      // The braces end this scope before the first frame below, by which time the rig's references
      // and the three animator controllers are set.
      engine::Engine::BuildScope scope(scene.engine);
      engine::GameObject* rig = scene.engine.CreateGameObject("CameraRig");
      camera = rig->AddComponent<playertest::CameraStandIn>();
      introCam = scene.engine.CreateGameObject("IntroCam")->AddComponent<engine::Animator>();
      // Both lists of names are read back with GetBool in the tests. A cue that a new test wants
      // to check has to be added to the list of its animator.
      introCam->setController(Recording("IntroCam", {"LookUp", "LookDown"}, {"WakeUp", "LookAtRope", "LookAround"}));
      eyelids = scene.engine.CreateGameObject("Eyelids")->AddComponent<engine::Animator>();
      eyelids->setController(Recording("Eyelids", {"NormalIntro"}, {"WakeUp", "LookingAtRope"}));
      camera->introCamAnim = introCam;
      camera->eyeBlinkAnim = eyelids;
      scene.anim->setController(Recording("Kurune", {"LookingDown", "LookingDownBroke"},
                                          {"Demo", "Wave", "EndingBadStart"}));
    }
    scene.engine.Frame();
    scene.controller->setEnabled(true);
  }

  /// Runs until her subtitle changes or `limit` seconds pass; the new subtitle.
  std::string NextSubtitle(float limit = 20.0f) {
    // An empty subtitle between two lines is skipped, not returned. Two lines running with the
    // same text would look like one, so lines need distinct names. When time runs out the current
    // text is returned, and the caller's comparison fails instead of the loop hanging. The limit
    // is engine time.
    const std::string before = scene.subtitle->text;
    const float end = scene.engine.time().time() + limit;
    while ((scene.subtitle->text == before || scene.subtitle->text.empty()) && scene.engine.time().time() < end)
      scene.engine.Frame();
    return scene.subtitle->text;
  }
};

// Lines are counted from 1 in the loop but stored from 0, so the cue set on lines[4] is checked at
// n == 5, just as its text appears.
TEST_F(Scenes, TheOpeningSpeaksFortyLinesWithTheNextLinesCuesAppliedOnceInTheWaitBefore) {
  std::vector<LipSyncVoice> lines = Lines("intro", 40, kLine);
  for (LipSyncVoice& line : lines) line.waitingTimeAfterNext = kWait;
  lines[4].animName = "Wave";
  lines[4].doResist = true;
  lines[6].introCamAnim = "LookUp";
  lines[7].introCamAnim = "LookAtRope";
  lines[9].animName = "Demo";
  lines[10].isStanding = true;
  scene.face->introVoices = lines;
  scene.controller->isActive = true;

  scene.engine.RunFrames(2);
  EXPECT_EQ(scene.ai->currentState, AIState::Intro);
  EXPECT_TRUE(introCam->GetBool("WakeUp"));
  EXPECT_TRUE(eyelids->GetBool("NormalIntro"));
  EXPECT_TRUE(scene.anim->GetBool("LookingDown"));
  // The delay starts at four seconds and two frames have run, so a little under 4 is left. The 3.5
  // s run next therefore still ends in silence.
  EXPECT_GT(scene.controller->delayBetweenDialogue, 3.9f);
  scene.engine.RunSeconds(3.5f);
  EXPECT_EQ(scene.subtitle->text, "") << "four seconds before the first line";

  for (int n = 1; n <= 40; ++n) {
    if (n == 5) {
      EXPECT_EQ(camera->started["SwitchToHeadCam"], 0);
    }
    const std::string said = NextSubtitle();
    // Fatal, because every later check assumes that line n is the one now showing.
    ASSERT_EQ(said, "intro" + std::to_string(n - 1)) << "line " << n;
    if (n == 5) {
      EXPECT_EQ(camera->started["SwitchToHeadCam"], 1) << "line 5's struggle came in the wait before it";
      EXPECT_EQ(scene.player->playerAnimModel.get(), nullptr);
      EXPECT_TRUE(scene.anim->GetBool("Wave")) << "its animation was cued before it was said";
    }
    if (n == 7) {
      EXPECT_TRUE(introCam->GetBool("LookUp"));
    }
    if (n == 8) {
      EXPECT_TRUE(eyelids->GetBool("LookingAtRope")) << "the rope look comes with the cue";
    }
    if (n == 9) {
      EXPECT_FALSE(introCam->GetBool("LookUp")) << "a line without a camera cue clears the look";
    }
    if (n == 10) {
      EXPECT_TRUE(scene.controller->dontLookForced) << "\"Demo\" turns her gaze away";
    }
    if (n == 11) {
      EXPECT_TRUE(scene.controller->hasTopAnimationForced);
      EXPECT_FALSE(scene.anim->GetBool("LookingDown"));
    }
    if (n == 20) {
      EXPECT_FALSE(scene.anim->GetBool("LookingDownBroke"));
    }
    if (n == 21) {
      EXPECT_TRUE(scene.anim->GetBool("LookingDownBroke"));
    }
    if (n == 23) {
      EXPECT_FALSE(scene.ai->forcedEyeLit);
    }
    if (n == 24) {
      EXPECT_TRUE(scene.ai->forcedEyeLit) << "her eyes light up with line 24";
    }
  }
  // Line 1 has no wait before it; of the other 39, line 5 struggles and the rest frame the intro camera.
  EXPECT_EQ(camera->started["SwitchToIntroCam"], 38);
  EXPECT_FALSE(scene.face->introVoices[0].triggerAnimOnce);
  for (size_t i = 1; i < scene.face->introVoices.size(); ++i) EXPECT_TRUE(scene.face->introVoices[i].triggerAnimOnce);

  // The last line ends: she leaves (no path set here), frees the chair and sleeps until a door wakes her.
  scene.engine.RunSeconds(kLine + 0.2f);
  // 1.2 s after the last line appeared is past its 1 s of speech but short of the further 0.5 s
  // wait: she leaves without sitting that wait out.
  EXPECT_EQ(camera->started["EscapeChair"], 1);
  EXPECT_FALSE(scene.controller->isActive);
  EXPECT_EQ(scene.ai->currentState, AIState::Searching);
  EXPECT_FALSE(scene.ai->forcedEyeLit);
  EXPECT_EQ(scene.controller->currentCount, 1);
  EXPECT_TRUE(eyelids->GetBool("NormalIntro"));
  scene.engine.RunSeconds(12.0f);
  EXPECT_FALSE(eyelids->GetBool("NormalIntro")) << "the scream echo 12 s after she left";
}

// Only the first line is replaced, by one of 20 s. It still shows after 7.5 s, and after 8.5 s the
// second line is already up.
TEST_F(Scenes, ALineStillPlayingAfterEightSecondsIsCutAndTheSceneGoesOn) {
  std::vector<LipSyncVoice> lines = Lines("intro", 40, kLine);
  lines[0] = Line("long", 20.0f);
  scene.face->introVoices = lines;
  scene.controller->isActive = true;
  EXPECT_EQ(NextSubtitle(), "long");
  scene.engine.RunSeconds(7.5f);
  EXPECT_TRUE(scene.face->IsPlaying());
  EXPECT_EQ(scene.subtitle->text, "long");
  scene.engine.RunSeconds(1.0f);
  EXPECT_EQ(scene.subtitle->text, "intro1") << "cut at eight seconds, the next line follows";
}

// Twenty seconds hold the four of silence and three lines of one second with plenty to spare. A
// count of exactly 1 also shows that running out of lines does not free the chair twice.
TEST_F(Scenes, AShortOpeningIsSaidOnceAndSheStillLeaves) {
  scene.face->introVoices = Lines("intro", 3, kLine);
  scene.controller->isActive = true;
  scene.engine.RunSeconds(20.0f);
  EXPECT_EQ(camera->started["EscapeChair"], 1);
  EXPECT_TRUE(log.Contains("introVoices has 3 lines, not 40"));
}

// She is inactive at first, so the spawn itself has to wake her, place her and enter the state;
// those checks run before any frame.
TEST_F(Scenes, TheBadEndingSpeaksThreeLinesAndTheFatalityStartsWithTheSecond) {
  engine::GameObject* intro = scene.engine.CreateGameObject("yandereIntroPos");
  intro->transform()->setPosition({1, 0, 2});
  scene.controller->settings.yandereIntroPos = intro->transform();
  std::vector<LipSyncVoice> lines = Lines("bad", 3, kLine);
  for (LipSyncVoice& line : lines) line.waitingTimeAfterNext = kWait;
  scene.face->badEndingVoices = lines;
  scene.controller->hasCountedDown = true;
  scene.her->SetActive(false);

  scene.controller->SpawnAtGameIntroPos();
  EXPECT_TRUE(scene.her->activeSelf());
  EXPECT_TRUE(scene.controller->isActive);
  EXPECT_EQ(scene.her->transform()->position(), engine::Vector3(1, 0, 2));
  EXPECT_EQ(scene.ai->currentState, AIState::BadEnding);
  EXPECT_TRUE(scene.anim->GetBool("EndingBadStart"));
  scene.engine.RunSeconds(5.8f);
  EXPECT_EQ(scene.subtitle->text, "") << "six seconds before her first line";
  EXPECT_EQ(NextSubtitle(), "bad0");
  // Still 0 at the first line and 1 at the second: the pair pins the start of the fatality, and
  // the last count shows it is not started again.
  EXPECT_EQ(camera->started["BadEndingFatality"], 0);
  EXPECT_EQ(NextSubtitle(), "bad1");
  EXPECT_EQ(camera->started["BadEndingFatality"], 1);
  EXPECT_TRUE(scene.controller->dontLookForced);
  EXPECT_EQ(NextSubtitle(), "bad2");
  scene.engine.RunSeconds(5.0f);
  EXPECT_EQ(camera->started["BadEndingFatality"], 1);
  // The count stands one past the last line spoken, so three lines leave it at 4.
  EXPECT_EQ(scene.controller->currentCount, 4) << "three lines in all";
}

// No frame is run between the calls and the checks: position, state and temper must all be set by
// the time GetUpfromSleep returns.
TEST_F(Scenes, AfterHerSleepSheGetsUpChasingInTheViolentTemper) {
  engine::GameObject* bed = scene.engine.CreateGameObject("getUpFromSleepPosition");
  bed->transform()->setPosition({4, 0, -3});
  scene.controller->settings.getUpFromSleepPosition = bed->transform();
  scene.controller->DeactivateForSecondPhase();
  EXPECT_FALSE(scene.her->activeSelf());
  scene.controller->GetUpfromSleep();
  EXPECT_TRUE(scene.her->activeSelf());
  EXPECT_EQ(scene.her->transform()->position(), engine::Vector3(4, 0, -3));
  EXPECT_TRUE(scene.controller->isActive);
  EXPECT_EQ(scene.ai->currentState, AIState::Attacking);
  EXPECT_EQ(scene.mood->kuruneState, KuruneState::Yangire);
}

TEST_F(Scenes, TheGoodEndingHoldsHerStill) {
  scene.controller->EnterGoodEnding();
  EXPECT_EQ(scene.ai->currentState, AIState::GoodEnding);
}

}  // namespace
