// What the body asks of the footsteps and the camera sequences: the prefab's
// own footsteps are heard through the headless audio back end, the camera
// sequences through a small stand-in that counts the calls.
#include "BodyFixture.h"
#include "CameraStandIn.h"
#include "ConditionRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/Rigidbody.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/CustomTag.h"

using namespace playertest;
using namespace engine;

namespace {

/// Clips heard so far whose name starts with `prefix`, at `volume` when it is given.
int Heard(Engine& game, const std::string& prefix, float volume = -1.0f) {
  // The cast to a reference throws when another back end is running, so a wrong setup fails here
  // instead of counting nothing.
  auto& backend = dynamic_cast<NullAudioBackend&>(game.System<AudioSystem>().backend());
  int count = 0;
  for (const PlayedSound& sound : backend.played()) {
    // A negative volume matches any loudness. Otherwise the comparison is exact, which works for
    // 0.5 because a float holds it exactly.
    if (sound.clip.starts_with(prefix) && (volume < 0.0f || sound.settings.volume == volume)) ++count;
  }
  return count;
}

// Keeps the two sequences these tests ask about in fields of its own, so neither appears in the
// inherited counts. `shown` holds the last value told and starts as true, so a false proves that a
// call came.
class ChairSequence : public playertest::CameraStandIn {
 public:
  int sittings = 0;
  int toggles = 0;
  bool shown = true;
  void SittingInChair() override { ++sittings; }
  void ToggleBodyParts(bool show, bool) override {
    ++toggles;
    shown = show;
  }
};


}  // namespace

TEST_F(Body, CrawlersLandWithoutASoundAndOthersWithOne) {
  struct Case {
    int posture;
    float height;
    int landings;
  };
  // The landing is heard on the floor the prefab has clips for.
  GameObject* floor = Block("floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f})->gameObject();
  floor->setTag(CustomTag::kFloorTag);
  floor->AddComponent<CustomTag>();
  // Standing is tried on both sides of its damage threshold of 8 and crawling on both sides of its
  // 4, which shows that the sound depends on posture and not on damage. The drop of 0.1 is too
  // small to count as a landing.
  for (const Case& c :
       {Case{Posture::Standing, 3.0f, 1}, Case{Posture::Standing, 9.0f, 1}, Case{Posture::Crouching, 3.0f, 1},
        Case{Posture::Crawling, 3.0f, 0}, Case{Posture::Crawling, 5.0f, 0}, Case{Posture::Standing, 0.1f, 0}}) {
    SCOPED_TRACE(std::to_string(c.posture) + " from " + std::to_string(c.height));
    PlayerController& p = Spawn();
    // The history keeps the sounds of earlier cases and of the spawn, so only the difference
    // counts.
    const int before = Heard(*game, "footstep_tile", 0.5f);
    p.state = c.posture;
    // The player already stands on the floor; marking it as falling from a forged highest point
    // makes the next move a landing from that height.
    p.falling = true;
    p.currentPosition = {0.0f, 0.0f, 0.0f};
    p.highestPoint = c.height;
    game->RunFrames(2);
    EXPECT_EQ(Heard(*game, "footstep_tile", 0.5f) - before, c.landings);
    game->Destroy(p.gameObject());
    game->Frame();
  }
}

TEST_F(Body, WadingSlowsTheBodyAndKeepsItFromRunningOrCrouching) {
  Floor();
  Spawn();
  // There is no water in this world, so the flag is set directly on the footsteps.
  player->GetComponent<Footsteps>()->inWater = true;
  pad.stick = {0, 1};
  pad.held = {PlayerController::kRunButton};
  Seconds(0.5f);
  EXPECT_FALSE(player->run);
  EXPECT_FLOAT_EQ(player->speed, 2.0f);
  // The run button stays held during this press, since Press releases only the button it was
  // given.
  Press(PlayerController::kCrouchButton);
  EXPECT_EQ(player->state, Posture::Standing);
}

TEST_F(Body, LadderSoundsComeEveryClimbRateWhileClimbingAtFullPush) {
  Floor();
  Block("wall", {0, 5, 1.0f}, {4, 10, 0.5f});
  // The volume reaches from z = -0.2 to 0.8 and the wall's face is at 0.75, so a player at 0.2
  // starts inside the ladder with the wall ahead.
  Volume(PlayerController::kLadderTag, {0, 5, 0.3f}, {2, 10, 1.0f});
  Spawn({0, 0, 0.2f});
  pad.stick = {0, 0.5f};
  Seconds(1.0f);
  EXPECT_EQ(Heard(*game, "footstep_metal_ladder"), 0) << "only a full push sounds the rungs";
  pad.stick = {0, 1};
  Seconds(2.0f);
  // Two seconds at full push give four or five sounds, depending on where in the interval the push
  // begins.
  EXPECT_GE(Heard(*game, "footstep_metal_ladder"), 4);
  EXPECT_LE(Heard(*game, "footstep_metal_ladder"), 5);
}

TEST_F(Body, AChairSequenceKeepsThePlayerTiedUntilItHandsControlOver) {
  Floor();
  // The rig must exist before the player spawns, because the spawn's own frames already seat the
  // player.
  auto* chair = game->CreateGameObject("camera rig")->AddComponent<ChairSequence>();
  Spawn();
  EXPECT_EQ(chair->sittings, 1);
  EXPECT_TRUE(player->boundedInChair);
  EXPECT_FALSE(player->controllable);
  pad.stick = {0, 1};
  Seconds(0.5f);
  EXPECT_NEAR(Feet().z, 0.0f, 1e-3f);

  player->attacked = true;
  game->Frame();
  EXPECT_EQ(chair->toggles, 1);
  EXPECT_FALSE(chair->shown) << "the body is hidden while held in an attack";
  game->Frame();
  EXPECT_EQ(chair->toggles, 1) << "told once per change";
}

TEST_F(Body, TheBodyStaysInViewWhileSheChokesThePlayerEvenInAnAttack) {
  Floor();
  auto* chair = game->CreateGameObject("camera rig")->AddComponent<ChairSequence>();
  auto* her = game->CreateGameObject("yandere")->AddComponent<HerRecorder>();
  Spawn();
  player->attacked = true;
  game->Frame();
  EXPECT_FALSE(chair->shown);
  // The attack is still on, so this shows that the choke outranks it; once the choke ends, the
  // attack hides the body again.
  her->choking = true;
  game->Frame();
  EXPECT_TRUE(chair->shown) << "the choke shows the body";
  her->choking = false;
  game->Frame();
  EXPECT_FALSE(chair->shown);
}

TEST_F(Body, WalkingIntoALooseCratePushesIt) {
  Floor();
  BoxCollider* crate = Block("crate", {0, 0.5f, 1.5f}, {1, 1, 1});
  auto* body = crate->gameObject()->AddComponent<Rigidbody>();
  body->setMass(0.5f);
  body->setUseGravity(false);  // floating, so that no friction hides the shove
  Spawn();
  pad.stick = {0, 1};
  Seconds(1.5f);
  // The first touch hands over a tenth of the walking velocity as an impulse.
  EXPECT_GT(body->velocity().z, 0.3f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
}

TEST_F(Body, WadingShowsOneFoamThatFollowsThePlayer) {
  Floor();
  int made = 0;
  Spawn({2, 0, 3});
  // The builder counts its runs, so a second foam would be noticed even if it replaced the first.
  player->waterFoam = Prefab("foam", [&](Scene& scene) {
    ++made;
    return scene.CreateGameObject("foam");
  });
  player->PlayerInWater(0.4f);
  player->transform()->setPosition({5, 1, -1});
  player->PlayerInWater(0.6f);
  EXPECT_EQ(made, 1);
  ASSERT_NE(player->emiter.get(), nullptr);
  // Height comes from the water level passed in, 0.6, and not from the player's own y of 1; x and
  // z come from the player.
  const Vector3 at = player->emiter->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 5.0f);
  EXPECT_FLOAT_EQ(at.y, 0.6f);
  EXPECT_FLOAT_EQ(at.z, -1.0f);
}

TEST_F(Body, AQuickMoveBackShovesThePlayerBackwardsForAMoment) {
  Floor();
  Spawn();
  player->QuickMoveBack();
  // The run outlasts the shove of 0.45 s, so the distance is final and the backward motion must
  // have dropped to zero.
  Seconds(1.0f);
  EXPECT_NEAR(Feet().z, -4.5f, 0.3f) << "10 units a second for 0.45 s";
  EXPECT_NEAR(Feet().x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(player->moveDirection.z, 0.0f);
}

TEST_F(Body, CharacterMotionSwitchesControlAndTheColliderTogether) {
  Floor();
  Spawn();
  player->ToggleCharacterMotion(false);
  EXPECT_FALSE(player->controllable);
  EXPECT_FALSE(player->controller->enabled());
  player->ToggleCharacterMotion(true);
  EXPECT_TRUE(player->controllable);
  EXPECT_TRUE(player->controller->enabled());
}
