/*
 * Checks the sounds she makes herself: footsteps, the gasp when she starts stalking, the laugh
 * timer and the delayed door sound. The tests move her feet by hand and run a frame after each
 * move, because a step sounds on the change from lifted to down, not on a position alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "YandereFixture.h"

using namespace engine;

namespace {

class SoundFootsteps : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::InitState(3);
    // Six clips are loaded although five are used, so a pick beyond the fifth would show up in the
    // counts.
    for (int i = 0; i < 6; ++i) scene.sounds->stepSounds.push_back(AudioClip::Silent("step" + std::to_string(i), 0.1f));
    scene.face->surprise = yanderetest::Lines("gasp", 1);
    scene.engine.Frame();
  }
  // Sums over all six names, because which clip a step picks is random.
  int Steps() {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += scene.TimesPlayed("step" + std::to_string(i));
    return n;
  }
  /// Lifts the right foot above the step height and puts it down, a frame each.
  void Stride(float ground) {
    scene.footR->setPosition({0.0f, ground + 0.3f, 0.0f});
    scene.engine.Frame();
    scene.footR->setPosition({0.0f, ground + 0.05f, 0.0f});
    scene.engine.Frame();
  }

  yanderetest::FaceScene scene;
};

TEST_F(SoundFootsteps, AFootSoundsWhenItComesDownOnlyWhileThePlayerKnowsSheIsThere) {
  Stride(0.0f);
  EXPECT_EQ(Steps(), 0);
  scene.controller->playerKnows = true;
  Stride(0.0f);
  EXPECT_EQ(Steps(), 1);
  scene.footL->setPosition({0.0f, 0.3f, 0.0f});
  scene.engine.Frame();
  scene.footL->setPosition({0.0f, 0.0f, 0.0f});
  scene.engine.Frame();
  EXPECT_EQ(Steps(), 2);
  EXPECT_EQ(scene.TimesPlayed("step5"), 0) << "only the first five step sounds are used";
}

TEST_F(SoundFootsteps, HerFeetAreSilentWhileSheStandsAtHerDestination) {
  // An agent that has been given nowhere to go stands at its destination.
  scene.controller->playerAgent = scene.her->AddComponent<NavMeshAgent>();
  scene.controller->playerKnows = true;
  Stride(0.0f);
  Stride(0.0f);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(SoundFootsteps, StepsOnAnUpperFloorSoundAsOnTheGround) {
  scene.controller->playerKnows = true;
  scene.her->transform()->setPosition({0.0f, 4.0f, 0.0f});
  // The foot comes down at a height of 4.05, which counts as down only if it is measured from her
  // own position and not from height zero.
  Stride(4.0f);
  Stride(4.0f);
  EXPECT_EQ(Steps(), 2);
}

TEST_F(SoundFootsteps, HerGaspComesOnceWhenSheStartsStalkingAPlayerWhoHasSeenHer) {
  scene.controller->playerKnows = true;
  scene.EnterState(AIState::Stalking);
  scene.engine.RunSeconds(0.5f);
  EXPECT_EQ(scene.TimesPlayed("gasp0"), 1);
  scene.EnterState(AIState::Searching);
  scene.engine.Frame();
  // With the wait cleared, the missing second gasp can only come from the player not knowing she
  // is there.
  scene.face->timeBeforeNextSurprise = 0.0f;
  scene.controller->playerKnows = false;
  scene.EnterState(AIState::Stalking);
  scene.engine.RunSeconds(0.5f);
  EXPECT_EQ(scene.TimesPlayed("gasp0"), 1);
}

TEST_F(SoundFootsteps, TheLaughTimerRunsExceptWhileSheHides) {
  scene.sounds->PlayRandomLaugh();
  EXPECT_FLOAT_EQ(scene.sounds->timeBeforeLaughs, YandereSounds::kLaughWait);
  scene.EnterState(AIState::Hiding);
  scene.engine.RunSeconds(1.0f);
  // A whole second of hiding takes nothing off the wait. The 3 s of searching below then run it
  // down to 0, where it stops.
  EXPECT_FLOAT_EQ(scene.sounds->timeBeforeLaughs, YandereSounds::kLaughWait);
  scene.EnterState(AIState::Searching);
  scene.engine.RunSeconds(3.0f);
  EXPECT_FLOAT_EQ(scene.sounds->timeBeforeLaughs, 0.0f);
}

TEST_F(SoundFootsteps, TheAngryDoorSoundComesASecondLaterWithItsAnimation) {
  scene.sounds->angryDoor = AudioClip::Silent("angryDoor", 1.0f);
  scene.her->AddComponent<AudioSource>();
  scene.sounds->source = scene.her->GetComponent<AudioSource>();
  scene.sounds->PlayAngryDoorSound();
  // The checks at 0.9 s and 1.1 s bracket the one-second delay.
  scene.engine.RunSeconds(0.9f);
  EXPECT_EQ(scene.TimesPlayed("angryDoor"), 0);
  scene.engine.RunSeconds(0.2f);
  EXPECT_EQ(scene.TimesPlayed("angryDoor"), 1);
  EXPECT_TRUE(scene.anim->GetBool(YandereSounds::kAngryDoorTrigger));
}

}  // namespace
