/*
 * Checks how the scene's SoundManager blends the ambient, chase-music and danger sources, plays
 * its one-shot clips and keeps its instance pointer. Each test sets what the manager reacts to
 * (her temper, the chase flags, the player's attacked flag), runs the engine and reads the sources
 * back. Volumes move a little per frame, so a value read halfway through a blend gets a tolerance,
 * while a settled one is compared exactly. The fixture mutes the three sources first, so a blend
 * starts from a known level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "YandereFixture.h"

using namespace engine;

namespace {

class SoundDirector : public ::testing::Test {
 protected:
  // The fixed seed makes the random clip picks repeatable, and one frame runs with the sources
  // muted before a test sets its own levels.
  void SetUp() override {
    Random::InitState(11);
    scene.director->source->volume = 0.0f;
    scene.music->volume = 0.0f;
    scene.danger->volume = 0.0f;
    scene.engine.Frame();
  }
  // Both flags move together, so no test here runs a chase the player does not know about.
  void Chase(bool on) {
    scene.controller->inChase = on;
    scene.controller->playerKnows = on;
  }
  void Temper(KuruneState state) { scene.mood->kuruneState = state; }
  AudioSource& ambient() { return *scene.director->source; }

  yanderetest::FaceScene scene;
};

TEST_F(SoundDirector, InTheViolentTemperTheChaseMusicReachesItsCeilingsAndTheAmbientFades) {
  Temper(KuruneState::Yangire);
  ambient().volume = 0.4f;
  Chase(true);
  // Both blends move one unit per second: after 0.3 s the music has climbed from 0 to 0.3 and the
  // ambient has dropped from 0.4 to 0.1. The 0.03 allows for a frame more or less.
  scene.engine.RunSeconds(0.3f);
  EXPECT_NEAR(scene.music->volume, 0.3f, 0.03f);
  EXPECT_NEAR(ambient().volume, 0.1f, 0.03f);
  scene.engine.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(scene.music->volume, SoundManager::kViolentMusicVolume);
  EXPECT_FLOAT_EQ(scene.music->pitch, SoundManager::kViolentPitch);
  EXPECT_FLOAT_EQ(ambient().volume, 0.0f);
}

TEST_F(SoundDirector, InTheCalmTemperTheChaseMusicNeverPassesItsCeilingAndPlaysAtPitchOne) {
  Temper(KuruneState::Yandere);
  // Starting at the violent pitch shows that the calm chase sets the pitch to 1 itself and does
  // not merely leave a default alone.
  scene.music->pitch = 1.3f;
  Chase(true);
  // The peak is kept over all 120 frames, so a volume that overshot the ceiling and then came back
  // would still fail.
  float loudest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    scene.engine.Frame();
    loudest = std::max(loudest, scene.music->volume);
  }
  EXPECT_FLOAT_EQ(loudest, SoundManager::kCalmVolume);
  EXPECT_FLOAT_EQ(scene.music->pitch, 1.0f);
}

TEST_F(SoundDirector, WithoutAChaseTheAmbientReturnsToItsTemperCeilingAndTheMusicFades) {
  struct Case {
    KuruneState temper;
    float ambientCeiling;
    float pitch;
  };
  for (const Case& c : {Case{KuruneState::Yandere, 0.2f, 1.0f}, Case{KuruneState::Yangire, 0.4f, 1.3f}}) {
    Temper(c.temper);
    // Both cases share one scene, so the levels are reset. Otherwise the second case would start
    // from the volume and pitch the first one left behind.
    ambient().volume = 0.0f;
    ambient().pitch = 1.0f;
    scene.music->volume = 0.5f;
    scene.engine.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(ambient().volume, c.ambientCeiling);
    EXPECT_FLOAT_EQ(ambient().pitch, c.pitch);
    EXPECT_FLOAT_EQ(scene.music->volume, 0.0f);
  }
}

TEST_F(SoundDirector, AVolumeLeftAboveALowerCeilingStaysUntilSomethingLowersIt) {
  // The violent temper raises the ambient to 0.4, above the calm ceiling of 0.2. The calm blend
  // only raises, so it has nothing to do and both the volume and the pitch of 1.3 stay.
  Temper(KuruneState::Yangire);
  scene.engine.RunSeconds(1.0f);
  ASSERT_FLOAT_EQ(ambient().volume, 0.4f);
  Temper(KuruneState::Yandere);
  scene.engine.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(ambient().volume, 0.4f);
  EXPECT_FLOAT_EQ(ambient().pitch, 1.3f) << "the pitch returns to 1 only while the calm blend raises the volume";
}

TEST_F(SoundDirector, HerSpokenWordsSilenceAmbientAndMusicAtOneUnitPerSecond) {
  // The word lasts 5 s, longer than the 0.8 s run here, so it is still sounding at both checks.
  // The chase stays on, so the word has to win over the chase music.
  scene.director->wordsBackground = {AudioClip::Silent("word0", 5.0f)};
  ambient().volume = 0.4f;
  scene.music->volume = 0.7f;
  Chase(true);
  scene.director->PlayWordsBackGround(0);
  scene.engine.RunSeconds(0.3f);
  EXPECT_NEAR(ambient().volume, 0.1f, 0.03f);
  EXPECT_NEAR(scene.music->volume, 0.4f, 0.03f);
  scene.engine.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(ambient().volume, 0.0f);
  EXPECT_NEAR(scene.music->volume, 0.0f, 0.03f);
}

TEST_F(SoundDirector, AStruggleCutsTheBackgroundAtOnceAndTheDangerSoundComesAndGoesQuickly) {
  scene.danger->clip = AudioClip::Silent("danger", 8.0f);
  scene.danger->loop = true;
  // The source starts disabled, so the checks below show that the struggle itself switches it on.
  scene.danger->setEnabled(false);
  Temper(KuruneState::Yangire);
  ambient().volume = 0.4f;
  scene.music->volume = 0.3f;
  scene.player->attacked = true;
  scene.engine.RunFrames(2);
  EXPECT_FLOAT_EQ(ambient().volume, 0.0f);
  EXPECT_FLOAT_EQ(scene.music->volume, 0.0f);
  EXPECT_TRUE(scene.danger->enabled());
  EXPECT_TRUE(scene.danger->isPlaying());
  scene.engine.RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(scene.danger->volume, 1.0f);
  EXPECT_FLOAT_EQ(ambient().volume, 0.0f);

  scene.player->attacked = false;
  // Falling from 1 to 0 within 0.1 s takes a fade of at least 10 units per second, ten times the
  // rate of the background blends.
  scene.engine.RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(scene.danger->volume, 0.0f);
  EXPECT_FALSE(scene.danger->enabled());
  EXPECT_FALSE(scene.danger->isPlaying());
}

TEST_F(SoundDirector, WithoutHerSensesThereIsNoStruggleToHear) {
  scene.controller->aI = nullptr;
  scene.player->attacked = true;
  // Half a second is well beyond the time the danger sound needs to reach full volume in a
  // struggle, so a volume of 0 means it did not start.
  scene.engine.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(scene.danger->volume, 0.0f);
}

TEST_F(SoundDirector, ASpokenWordWaitsForTheOneBeforeAndAWordNotThereIsLogged) {
  scene.director->wordsBackground = {AudioClip::Silent("word0", 2.0f), AudioClip::Silent("word1", 2.0f)};
  scene.director->PlayWordsBackGround(0);
  scene.director->PlayWordsBackGround(1);
  EXPECT_EQ(scene.TimesPlayed("word1"), 0);
  // word0 lasts 2 s, so 2.1 s lets it finish. The bad index 5 that follows is logged and must not
  // block the valid word asked for right after it.
  scene.engine.RunSeconds(2.1f);
  LogCapture log;
  scene.director->PlayWordsBackGround(5);
  EXPECT_TRUE(log.Contains("no background word 5 (there are 2)"));
  scene.director->PlayWordsBackGround(1);
  EXPECT_EQ(scene.TimesPlayed("word1"), 1);
}

TEST_F(SoundDirector, EachOneShotPlaysItsOwnClipOnTheMiscSource) {
  SoundManager& d = *scene.director;
  struct Case {
    AudioClipPtr SoundManager::*clip;
    std::function<void()> play;
  };
  // Each row pairs a clip field with the method that should play it. The field gets a clip with a
  // name of its own just before the call, so a method playing another field's clip leaves that
  // name's count at 0.
  const Case cases[] = {
      {&SoundManager::shoesOn, [&] { d.PutShoesOnSound(); }},    {&SoundManager::fear, [&] { d.PlayFear(); }},
      {&SoundManager::woodImpact, [&] { d.PlayWoodImpact(); }},  {&SoundManager::neckStab, [&] { d.PlayNeckStab(); }},
      {&SoundManager::gotNeckStabbed, [&] { d.PlayGotNeckStabbed(); }},
      {&SoundManager::slice, [&] { d.PlaySlice(); }},            {&SoundManager::healthPack, [&] { d.PlayHealthPack(); }},
      {&SoundManager::doorBanging, [&] { d.DoorBanging(); }},    {&SoundManager::powerSwitch, [&] { d.PlayPowerSwitch(); }},
      {&SoundManager::jumpscare, [&] { d.PlayJumpScare(); }},    {&SoundManager::doorSlamDoor, [&] { d.PlayDoorSlam(); }},
      {&SoundManager::doorClose, [&] { d.PlayDoorClose(); }},    {&SoundManager::doorLocked, [&] { d.PlayDoorLocked(); }},
      {&SoundManager::screamEcho, [&] { d.PlayScreamEcho(); }},  {&SoundManager::clothsound, [&] { d.PlayClothSound(); }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "shot" + std::to_string(i);
    d.*cases[i].clip = AudioClip::Silent(name, 0.5f);
    cases[i].play();
    EXPECT_EQ(scene.TimesPlayed(name), 1) << name;
  }
  // No frame has run since the last half-second shot, so the source is still playing when it is
  // told to stop.
  EXPECT_TRUE(scene.misc->isPlaying());
  d.StopPlayingMisc();
  EXPECT_FALSE(scene.misc->isPlaying());
}

TEST_F(SoundDirector, RandomOneShotsPickOnlyAmongTheClipsInUse) {
  SoundManager& d = *scene.director;
  // Four clips are loaded in each list, but only the first three stabs and the first two slides
  // are in use. Sixty draws make it very unlikely that one in use is missed by chance.
  for (int i = 0; i < 4; ++i) {
    d.stabbingSound.push_back(AudioClip::Silent("stab" + std::to_string(i), 0.1f));
    d.tableSlide.push_back(AudioClip::Silent("slide" + std::to_string(i), 0.1f));
  }
  for (int i = 0; i < 60; ++i) {
    d.PlayRandomStab();
    d.PlayTableSlide();
  }
  for (const char* clip : {"stab0", "stab1", "stab2", "slide0", "slide1"}) EXPECT_GT(scene.TimesPlayed(clip), 0) << clip;
  EXPECT_EQ(scene.TimesPlayed("stab3"), 0);
  EXPECT_EQ(scene.TimesPlayed("slide2") + scene.TimesPlayed("slide3"), 0);
}

TEST_F(SoundDirector, TheBackgroundsSwapTheAmbientClipAndAMissingClipIsLogged) {
  scene.director->neverFear = AudioClip::Silent("neverFear", 60.0f);
  scene.director->PlayNeverFearBackground();
  ASSERT_TRUE(ambient().clip);
  EXPECT_EQ(ambient().clip->name(), "neverFear");
  EXPECT_TRUE(ambient().isPlaying());
  LogCapture log;
  // No main background clip was given, so this call logs the lack and leaves the ambient source on
  // the clip it had.
  scene.director->PlayNormalBackground();
  scene.director->PlaySlice();
  EXPECT_TRUE(log.Contains("has no mainBackGroundSound clip"));
  EXPECT_TRUE(log.Contains("has no slice clip"));
  EXPECT_EQ(ambient().clip->name(), "neverFear");
}

TEST_F(SoundDirector, TheSceneKnowsItsManagerUntilItGoes) {
  EXPECT_EQ(SoundManager::instance, scene.director);
  scene.engine.Destroy(scene.director->gameObject());
  // The frame lets the destruction take effect; afterwards the static pointer must be null, not
  // left pointing at the destroyed manager.
  scene.engine.Frame();
  EXPECT_EQ(SoundManager::instance, nullptr);
}

}  // namespace
