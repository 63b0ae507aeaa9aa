// The school's traps played through the player's body: the glass a broken
// pane leaves at A1's door, the body in its locker, the bloody sink, the
// washroom's water and the landing that slows a player pushed down the stairs.
#include <gtest/gtest.h>

#include "../player/BodyFixture.h"
#include "SchoolLevel.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "interaction/DynamicObject.h"
#include "level/ApplyForce.h"
#include "level/BloodClog.h"
#include "level/GlassTrap.h"
#include "level/StairDrop.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/DeadBody.h"

namespace {

using engine::Vector3;

// Sets off the school's traps in the loaded level and reads their effect on the player, on her and
// on the objects themselves. SetUp starts the level past its opening, then swaps in a touch pad
// whose stick and held buttons the tests fill to move the player. Input stays in force until it is
// cleared, so a test sets it, runs frames and lets go. StandAt and PutHerAt place the two
// beforehand, so that distances and directions are known.
class SchoolTraps : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    game->SetInputSource(&pad);
    body = player->GetComponent<PlayerController>();
    her = game->FindObjectOfType<YandereController>();
    ASSERT_TRUE(body && her);
  }
  /// The player stands at `feet` looking along `facing` (flat), the view level.
  void StandAt(Vector3 feet, Vector3 facing) {
    // The target is one unit ahead at a height of 1.6: feet (59, 0, 19) facing (0, 0, 1) look at
    // (59, 1.6, 20).
    ASSERT_TRUE(contenttest::AimAt(*game, *player, feet, feet + facing + Vector3(0, 1.6f, 0)));
    game->RunFrames(3);
  }
  /// She stands at `spot`, facing away along `facing`, out of the player's way.
  void PutHerAt(Vector3 spot, Vector3 facing) {
    // Moved through her agent, so that her navigation starts from the new spot too; only the turn
    // is set on the transform.
    her->playerAgent->Warp(spot);
    her->transform()->setRotation(engine::Quat::LookRotation(facing));
  }
  float Health() const { return body->hm->Health; }
  std::string Hint() const { return m->HintText->text; }

  playertest::TouchPad pad;
  PlayerController* body = nullptr;
  YandereController* her = nullptr;
};

TEST_F(SchoolTraps, ABrokenPaneAtA1LeavesGlassThatCutsARunningBarefootPlayerAndCallsHerOver) {
  auto* door = game->Find("door A1 0")->GetComponent<AIInteractibleObject>();
  ASSERT_TRUE(door && door->glassWindow);
  door->BreakGlassWindow();
  // Checked at 0.45 and again at 0.55 seconds, which brackets the half second the shards take to
  // appear.
  game->RunSeconds(0.45f);
  EXPECT_EQ(game->FindObjectOfType<GlassTrap>(), nullptr);
  game->RunSeconds(0.1f);
  GlassTrap* glass = game->FindObjectOfType<GlassTrap>();
  ASSERT_NE(glass, nullptr) << "the shards lie at the door half a second later";
  EXPECT_EQ(glass->transform()->parent(), door->transform()->parent());
  const Vector3 shards = glass->transform()->position();

  ASSERT_FALSE(body->hasShoes);
  PutHerAt({shards.x + 19.0f, 0, 8.0f}, {1, 0, 0});  // in A3, about 20 away, looking elsewhere
  StandAt({shards.x - 4.0f, 0, 12.8f}, {1, 0, 0});
  const float before = Health();
  pad.stick = {0, 1};
  pad.held.insert(PlayerController::kRunButton);
  float entered = -1.0f;
  // Runs from 4 units before the shards to 3 past them, so that the glass is both entered and
  // left. The limit of 120 frames ends the loop if the player gets stuck.
  for (int frame = 0; frame < 120 && player->transform()->position().x < shards.x + 3.0f; ++frame) {
    game->Frame();
    // Keeps only the first drop in health, so the two cuts can be told apart: from 100, entered
    // holds 95 and the final value is 90.
    if (entered < 0.0f && Health() < before) entered = Health();
  }
  pad.stick = {0, 0};
  pad.held.clear();
  game->RunFrames(2);
  EXPECT_FLOAT_EQ(entered, before - 5.0f) << "running barefoot on Normal: 5 on the way in";
  EXPECT_FLOAT_EQ(Health(), before - 10.0f) << "and 5 on the way out";
  EXPECT_TRUE(body->isBleeding);
  EXPECT_TRUE(glass->bloodSplat);
  EXPECT_TRUE(glass->bloodObj->activeSelf());
  EXPECT_EQ(her->aI->currentState, AIState::Investigating) << "she heard the glass";
}

TEST_F(SchoolTraps, TheBodyTumblesOutOfItsLockerAndLiesStill) {
  auto* figure = game->FindObjectOfType<DeadBody>(true);
  ASSERT_NE(figure, nullptr);
  auto* force = dynamic_cast<ApplyForce*>(figure->bodyForce.get());
  ASSERT_TRUE(force && force->locker) << "the placement hid it behind a locker door";
  DynamicObject* locker = force->locker.get();
  const engine::Transform* cabinet = figure->transform()->parent();
  // The cabinet's position is the reference for the fall, as the body starts out inside it.
  const Vector3 inside = cabinet->position();
  locker->useType = Type_Use::Normal;
  locker->UseObject(false);
  game->RunSeconds(3.0f);
  EXPECT_TRUE(locker->isOpened);
  const Vector3 torso = force->body->transform()->position();
  const Vector3 out = torso - inside;
  // Measures only the distance along the cabinet's front, so a body that slumped sideways or
  // stayed inside falls short of 0.6.
  EXPECT_GT(glm::dot(out, cabinet->forward()), 0.6f) << "it fell out through the door";
  EXPECT_LT(torso.y, cabinet->position().y + 0.6f) << "down on the floor";
  for (const auto& part : force->bodyParts) {
    // Kinematic parts are no longer moved by the physics, so the pose is final.
    EXPECT_TRUE(part->isKinematic()) << "still, two seconds after it fell";
    EXPECT_LT(engine::Vec3::Distance(part->transform()->position(), torso), 1.2f) << "the limbs hang together";
  }
}

TEST_F(SchoolTraps, TheBloodySinkDrainsWhenUsed) {
  auto* clog = game->FindObjectOfType<BloodClog>();
  ASSERT_NE(clog, nullptr);
  game->SendMessage(clog->gameObject(), "UseObject");
  // Long enough for the drain to finish, so the blood rests exactly at its end height and the
  // sound has stopped.
  game->RunSeconds(10.2f);
  EXPECT_FLOAT_EQ(clog->bloodClog->localPosition.y, clog->end);
  EXPECT_FALSE(clog->source->isPlaying());
}

TEST_F(SchoolTraps, TheWashroomsWaterSlowsThePlayer) {
  StandAt({59.0f, 0, 19.0f}, {0, 0, 1});
  pad.stick = {0, 1};
  // Run is held on purpose: the speed must be the wading one even so.
  pad.held.insert(PlayerController::kRunButton);
  game->RunSeconds(0.5f);
  auto* steps = player->GetComponent<FootstepsRole>();
  EXPECT_TRUE(steps->inWater);
  EXPECT_FLOAT_EQ(body->speed, body->inWaterSpeed) << "wading, not running";
  pad.stick = {0, 0};
}

TEST_F(SchoolTraps, APlayerPushedDownTheStairsIsSlowedForTwelveSecondsAndToldOnce) {
  // At the top of the west stairs, facing the hall she comes up from.
  StandAt({-0.6f, 4.0f, 15.0f}, {1, 0, 0});
  EXPECT_TRUE(body->canDropFromStairs);
  // The flag has to be set before the move, since it is what makes the landing count as a push;
  // the landing clears it again.
  body->pushedDownFromStairs = true;  // as her push from behind does
  body->QuickMoveBack();
  game->RunSeconds(1.0f);
  EXPECT_EQ(Hint(), StairDrop::kSlowedHint);
  EXPECT_FALSE(body->pushedDownFromStairs);
  // Part of the second just run has already come off the twelve, so a reading such as 11.5 is
  // expected.
  EXPECT_NEAR(body->timeUntilSlowDown, 12.0f, 1.0f);
  // Emptied so that a second telling would show up; otherwise the old text would still be there
  // and prove nothing.
  m->HintText->text.clear();
  game->RunSeconds(1.0f);
  EXPECT_TRUE(Hint().empty()) << "told once per push";
}

}  // namespace
