// The player's footsteps as they are heard: the floor's clips, at the posture's
// volume and spacing, none while crawling or on floors without clips, the
// landing's two clips, and the water foam's removal.
#include <string>
#include <vector>

#include "BodyFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/ParticleSystem.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/CustomTag.h"

using namespace playertest;
using namespace engine;

namespace {

// The floor tests compare only the start of a clip's name, so any of the tile variants passes
// whichever one is picked.
constexpr const char* kFloorClips = "footstep_tile";

class Steps : public Body {
 protected:
  /// A floor carrying `tag` (a "Floor" also carries its tile, as every level floor does).
  void TaggedFloor(const std::string& tag) {
    // The slab is 1 high and centred at y -0.5, so its walkable top lies at y 0. It reaches 30
    // units from the origin each way, which leaves room for the longest run in these tests.
    GameObject* floor = Block("floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f})->gameObject();
    floor->setTag(tag);
    if (tag == CustomTag::kFloorTag) floor->AddComponent<CustomTag>();
  }
  Footsteps& steps() { return *player->GetComponent<Footsteps>(); }
  // The cast is to a reference, so a world running on any other backend throws std::bad_cast here
  // instead of handing back a null.
  NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(game->System<AudioSystem>().backend()); }
  /// Sounds started since `from` (an index into everything played) whose clip starts with `prefix`.
  std::vector<PlayedSound> HeardSince(size_t from, const std::string& prefix = "footstep") {
    std::vector<PlayedSound> heard;
    const auto& played = backend().played();
    // The backend's list holds everything played and is not cleared between cases, so counting
    // from a saved index is what separates one case's sounds from those before it.
    for (size_t i = from; i < played.size(); ++i) {
      if (played[i].clip.starts_with(prefix)) heard.push_back(played[i]);
    }
    return heard;
  }
  /// Moves forward in `posture` with `buttons` held for `seconds`; the steps heard meanwhile.
  std::vector<PlayedSound> Move(int posture, std::set<std::string> buttons, float seconds) {
    // Every walk starts from the middle again. A 3 s run at 7 units a second covers about 21
    // units, so several in a row without this reset would leave the floor and its clips behind.
    player->transform()->setPosition({0, 1, 0});
    player->state = posture;
    // The index is saved before the stick moves, so the first step of this walk is included.
    const size_t from = backend().played().size();
    pad.stick = {0, 1};
    pad.held = std::move(buttons);
    Seconds(seconds);
    pad.stick = {0, 0};
    pad.held.clear();
    // Collected before the settling second below, so nothing that sounds in it counts towards the
    // case.
    std::vector<PlayedSound> heard = HeardSince(from);
    Seconds(1.0f);  // the last step's wait runs out before the next case
    return heard;
  }
};

TEST_F(Steps, EachGaitSoundsTheFloorAtItsVolumeAndSpacingWithoutRepeatingAClip) {
  struct Case {
    const char* what;
    int posture;
    std::set<std::string> buttons;
    float volume;
    float spacing;
  };
  const Case cases[] = {
      {"walking", Posture::Standing, {}, 0.2f, 0.75f},
      {"running", Posture::Standing, {PlayerController::kRunButton}, 0.3f, 0.3f},
      {"crouching", Posture::Crouching, {}, 0.1f, 0.75f},
  };
  TaggedFloor(CustomTag::kFloorTag);
  Spawn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PlayedSound> heard = Move(c.posture, c.buttons, 3.0f);
    // The extra 0.1 s allows for a step starting late. Walking must give at least 3 / 0.85 = 3.5,
    // cut to 3 steps, and running 3 / 0.4 = 7.5, cut to 7.
    ASSERT_GE(heard.size(), static_cast<size_t>(3.0f / (c.spacing + 0.1f)));
    for (size_t i = 0; i < heard.size(); ++i) {
      EXPECT_TRUE(heard[i].clip.starts_with(kFloorClips)) << heard[i].clip;
      EXPECT_FLOAT_EQ(heard[i].settings.volume, c.volume);
      if (i == 0) continue;
      // Only neighbouring steps must differ; a clip may come back after another one has played.
      EXPECT_NE(heard[i].clip, heard[i - 1].clip) << "step " << i;
      // The next contact after the wait starts the next step: within a physics step.
      EXPECT_NEAR(heard[i].startedAt - heard[i - 1].startedAt, c.spacing, 0.03) << "step " << i;
    }
  }
}

TEST_F(Steps, RealStepsWaitForTheClipAndThenTheExtraPause) {
  TaggedFloor(CustomTag::kFloorTag);
  Spawn();
  // With this flag the gap follows the length of the clip just played instead of the fixed spacing
  // tested above.
  steps().realStepWalk = true;
  steps().extraWalkLenght = 0.2f;
  const std::vector<PlayedSound> heard = Move(Posture::Standing, {}, 3.0f);
  // Gaps of at most 0.6 s put about five steps into 3 s, so asking for four leaves room for a slow
  // start.
  ASSERT_GE(heard.size(), 4u);
  for (size_t i = 1; i < heard.size(); ++i) {
    // The clips run 0.28 to 0.36 s; the gap is the earlier one's length and the pause.
    const double gap = heard[i].startedAt - heard[i - 1].startedAt;
    // The bounds come to 0.479 s and 0.6 s: the shortest clip with the pause less a rounding
    // margin, and the longest with the pause plus 0.04 s for the next contact to arrive.
    EXPECT_GE(gap, 0.28 + 0.2 - 0.001) << "step " << i;
    EXPECT_LE(gap, 0.36 + 0.2 + 0.04) << "step " << i;
  }
}

TEST_F(Steps, CrawlingAndFloorsWithoutClipsAreSilent) {
  struct Case {
    const char* what;
    std::string floorTag;
    int posture;
  };
  const Case cases[] = {
      {"crawling on a tiled floor", CustomTag::kFloorTag, Posture::Crawling},
      {"walking on an untagged floor", "Untagged", Posture::Standing},
      {"walking on a floor no entry names", "Carpet", Posture::Standing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFloor(c.floorTag);
    Spawn();
    EXPECT_TRUE(Move(c.posture, {}, 2.0f).empty());
    // Each case needs its own floor and player. The frame lets both removals take effect before
    // the next case builds another object named "floor", the name used to find it here.
    game->Destroy(player->gameObject());
    game->Destroy(game->Find("floor"));
    game->Frame();
  }
}

TEST_F(Steps, ALandingPlaysTwoClipsOfTheFloorATwelfthOfASecondApart) {
  TaggedFloor(CustomTag::kFloorTag);
  Spawn();
  const size_t from = backend().played().size();
  steps().JumpLand();
  // Long enough for the second clip, due 0.12 s after the first, to be in the list when it is
  // read.
  Seconds(0.5f);
  const std::vector<PlayedSound> heard = HeardSince(from);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].clip.starts_with(kFloorClips));
  EXPECT_NE(heard[0].clip, heard[1].clip);
  EXPECT_FLOAT_EQ(heard[0].settings.volume, 0.5f);
  EXPECT_FLOAT_EQ(heard[1].settings.volume, 0.4f);
  // The second clip can only start on a frame, so it may be off by one frame at 60 a second; the
  // last term absorbs rounding.
  EXPECT_NEAR(heard[1].startedAt - heard[0].startedAt, 0.12, 1.0 / 60.0 + 1e-6);

  // A switched-off source keeps the landing silent.
  steps().soundsGO->setEnabled(false);
  steps().JumpLand();
  Seconds(0.5f);
  // Still counted from before the first landing, so a total of two means that the second landing
  // added nothing.
  EXPECT_EQ(HeardSince(from).size(), 2u);
}

TEST_F(Steps, LadderRungsComeFromTheSecondEntryAndAMissingOneIsSaidOnce) {
  TaggedFloor(CustomTag::kFloorTag);
  Spawn();
  const size_t from = backend().played().size();
  steps().PlayLadderSound();
  const std::vector<PlayedSound> heard = HeardSince(from);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].clip.starts_with("footstep_metal_ladder")) << heard[0].clip;
  EXPECT_FLOAT_EQ(heard[0].settings.volume, steps().audioVolumeWalk);

  // Leaves only the first entry in the list, so the second one, which the rungs are taken from, no
  // longer exists.
  steps().m_Footsteps.resize(1);
  steps().PlayLadderSound();
  // The second call is what shows that the message is not repeated: both find the entry missing,
  // yet the log holds one line and no further sound is played.
  steps().PlayLadderSound();
  EXPECT_EQ(HeardSince(from).size(), 1u);
  EXPECT_EQ(log.Count("no ladder clips"), 1);
}

TEST_F(Steps, WithoutASourceTheStepsAreSilentButTheRoomIsStillTracked) {
  TaggedFloor(CustomTag::kFloorTag);
  // The source is taken away in the spawn callback, so the component has to cope without it from
  // the beginning and not only after having worked once.
  Spawn({}, 10, [](GameObject& body) { body.GetComponent<Footsteps>()->soundsGO.reset(); });
  Move(Posture::Standing, {}, 2.0f);
  steps().JumpLand();
  // Index 0 takes in everything played since the world was set up, including any step during the
  // spawn itself.
  EXPECT_TRUE(HeardSince(0).empty());
  EXPECT_EQ(log.Count("has no soundsGO"), 1);
  // The floor underfoot is still recorded although no clip can be played, so a missing source must
  // not end the floor check early.
  EXPECT_NE(steps().lastFloorTag.get(), nullptr);
}

TEST_F(Steps, WadingSoundsTheWaterAndLeavingItRemovesTheFoamOnceTwoSecondsLater) {
  TaggedFloor(CustomTag::kFloorTag);
  Spawn();
  Footsteps::footsteps water;
  // The entry is filed under the component's own water tag, which is how the wading steps find
  // these clips.
  water.groundTag = steps().WaterFootstepTag;
  water.footstep = {AudioClip::Silent("footstep_water_1", 0.4f), AudioClip::Silent("footstep_water_2", 0.4f)};
  steps().m_Footsteps.push_back(water);
  GameObject* foam = game->CreateGameObject("Foam");
  auto* particles = foam->AddComponent<ParticleSystem>();
  player->emiter = foam;
  // The flag is set by hand while the player still stands on the tiled floor, so hearing water
  // clips shows that wading takes precedence over the floor's tag.
  steps().inWater = true;

  const size_t from = backend().played().size();
  pad.stick = {0, 1};
  Seconds(2.0f);
  const std::vector<PlayedSound> heard = HeardSince(from);
  ASSERT_GE(heard.size(), 3u);
  for (const PlayedSound& sound : heard) {
    EXPECT_TRUE(sound.clip.starts_with("footstep_water")) << sound.clip;
    EXPECT_FLOAT_EQ(sound.settings.volume, steps().audioVolumeWater);
  }
  EXPECT_TRUE(particles->emissionEnabled);

  steps().inWater = false;
  // Just short of the two seconds: emission is already off, but the foam object must still be
  // there with its removal pending. The further 0.2 s brings the total to 2.1 s, past the
  // deadline.
  Seconds(1.9f);
  ASSERT_TRUE(player->emiter);
  EXPECT_FALSE(particles->emissionEnabled);
  EXPECT_TRUE(steps().isRemovingFoam);
  Seconds(0.2f);
  EXPECT_FALSE(player->emiter);
  EXPECT_FALSE(steps().isRemovingFoam);
}

}  // namespace
