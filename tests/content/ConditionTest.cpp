// The player's condition on a fixture scene: the player prefab (its real body,
// health manager and blood overlay), the school's game manager and HUD for the
// hints, and recorders for the camera's sequences, the yandere and the
// inventory the hand key drops into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/ConditionRig.h"
#include "../player/TestWorld.h"
#include "content/PlayerPrefab.h"
#include "content/SchoolHud.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "player/body/CameraBloodEffect.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

using namespace playertest;

namespace {

/// The inventory the hand key drops from: it puts a key object on the ground per drop.
struct DropRecorder : InventoryRole {
  // Ids in call order. Tests compare the whole list, so one drop too many fails as surely as a
  // missing one.
  std::vector<int> dropped;
  engine::GameObject* DropItemGroundAndGet(int itemId) override {
    dropped.push_back(itemId);
    // The id goes into the object's name, which lets a test tell from lastDroppedKey alone which
    // key was put down.
    return engine()->CreateGameObject("dropped key " + std::to_string(itemId));
  }
};

class Condition : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    game->System<engine::PhysicsWorld>();
    {
      // The block ends the build scope before the first frame below, so that frame already finds
      // the recorders in the scene and inventoryScript set.
      engine::Engine::BuildScope scope(*game);
      engine::Scene& scene = *game->scenes().GetActiveScene();
      engine::GameObject* body = content::PlayerPrefab().Build(scene);
      player = body->GetComponent<PlayerController>();
      m = &content::BuildGameManagerAndHud(scene, *body);
      camera = game->CreateGameObject("camera rig")->AddComponent<CameraRecorder>();
      her = game->CreateGameObject("Kurune")->AddComponent<HerRecorder>();
      inventory = game->CreateGameObject("Inventory")->AddComponent<DropRecorder>();
      m->inventoryScript = inventory;
    }
    game->Frame();
    // Both flags are set after the first frame, so nothing that frame does can undo them: each
    // test starts with a player who is out of the chair and can move.
    player->boundedInChair = false;
    player->controllable = true;
  }

  HealthManager& health() { return *player->hm; }
  float Blood() { return health().bloodEffect->bloodAmount; }
  std::string Hint() const { return m->HintText->text; }
  float FieldOfView() const { return engine::Camera::main(*game)->fieldOfView; }
  /// Blood patches left on the ground so far.
  size_t Patches() const {
    // Patches are recognised by the start of their object's name, one count per mesh renderer.
    // Renaming them would make this return 0, and a test that expects no patches would then pass
    // for the wrong reason.
    size_t count = 0;
    for (const engine::MeshRenderer* shape : game->FindObjectsOfType<engine::MeshRenderer>())
      count += shape->gameObject()->name().starts_with("BloodPatch") ? 1 : 0;
    return count;
  }

  PlayerController* player = nullptr;
  VELK_GameManager* m = nullptr;
  CameraRecorder* camera = nullptr;
  HerRecorder* her = nullptr;
  DropRecorder* inventory = nullptr;
};

TEST_F(Condition, HitsAndHealsFollowTheHealthRules) {
  enum class Op { Damage, BleedDamage, Heal };
  // One row is a starting health, a single call and the state expected right after it. For example
  // 30 - 20 leaves 10, which is low health: the overlay jumps to 0.8 instead of rising a little,
  // and walkSpeed becomes lowWalkSpeed.
  struct Case {
    const char* what;
    float start;
    Op op;
    float amount;
    bool bleeding, poisoned;
    float health, blood;
    bool lowMode;
  };
  const float max = 0.8f;  // the prefab's strongest overlay
  const Case cases[] = {
      {"a hit reddens the overlay a little", 100, Op::Damage, 10, false, false, 90, 0.1f, false},
      {"bleeding keeps the overlay at its strongest", 100, Op::Damage, 10, true, false, 90, max, false},
      {"so does poison", 100, Op::BleedDamage, 1, false, true, 99, max, false},
      {"low health: the overlay at its strongest and the body slowed", 30, Op::Damage, 20, false, false, 10, max, true},
      {"a dead player takes no more harm", 0, Op::Damage, 10, false, false, 0, 0, false},
      {"healing stops at 100", 60, Op::Heal, 50, false, false, 100, 0, false},
      {"healing a player at 0 does nothing", 0, Op::Heal, 50, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    health().Health = c.start;
    health().bloodEffect->bloodAmount = 0.0f;
    // Cleared for the rows that start at 0 as well, so they show that zero health alone is enough
    // to refuse both harm and healing.
    health().isDead = false;
    player->isBleeding = c.bleeding;
    player->isPoisoned = c.poisoned;
    if (c.op == Op::Damage) health().ApplyDamage(c.amount);
    if (c.op == Op::BleedDamage) health().ApplyBleedDamage(c.amount);
    if (c.op == Op::Heal) health().ApplyHeal(c.amount);
    // No frame has run since the call, so these values come from the Apply method itself and not
    // from a later update.
    EXPECT_FLOAT_EQ(health().Health, c.health);
    EXPECT_FLOAT_EQ(Blood(), c.blood);
    EXPECT_EQ(health().lowHealthMode, c.lowMode);
    EXPECT_EQ(player->walkSpeed, c.lowMode ? health().lowWalkSpeed : health().normalWalk);
    // Back to normal for the next case.
    health().Health = 100.0f;
    player->isBleeding = player->isPoisoned = false;
    // Health was written directly, so the body needs a frame to see it and leave low-health mode.
    // Otherwise the row after the 30 - 20 one, which expects normal speed, would inherit the
    // slowed walk.
    game->Frame();
  }
  EXPECT_FALSE(health().lowHealthMode) << "healthy again: the speeds come back";
  // The table compares only walkSpeed, so the run speed gets its check here.
  EXPECT_EQ(player->runSpeed, health().normalRun);
}

// Counted from the hit, the overlay holds until 2 s and fades for 0.3 x 10 = 3 s, so it is gone at
// 5 s. The checks fall at 1.9 s (still 0.1), 3.5 s (halfway down) and 5.1 s (zero).
TEST_F(Condition, TheOverlayHoldsTwoSecondsThenFadesOverPainStopTimeTimesTen) {
  health().ApplyDamage(10.0f);
  game->RunSeconds(1.9f);
  EXPECT_FLOAT_EQ(Blood(), 0.1f);
  game->RunSeconds(1.6f);
  EXPECT_GT(Blood(), 0.0f);
  EXPECT_LT(Blood(), 0.1f) << "fading";
  game->RunSeconds(1.6f);
  EXPECT_FLOAT_EQ(Blood(), 0.0f) << "gone 2 + 0.3 x 10 s after the hit";
}

TEST_F(Condition, AtOrBelowPointNineThePlayerIsDeadAndHerDistanceDecidesTheScene) {
  struct Case {
    const char* what;
    float distance;
    bool killingFromFront;
    std::vector<std::string> herCalls;
    // Null means that the camera must start neither death sequence.
    const char* cameraCall;
  };
  const Case cases[] = {
      {"close to her: her final murder", 1.5f, false, {"FinalMurder"}, "PlayFinalDeathAnimation"},
      {"far from her: the plain death", 5.0f, false, {}, "PlayDieAnim"},
      {"her kill from the front stages its own", 1.0f, true, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Alive again for each case.
    health().isDead = false;
    health().Health = 100.0f;
    // Gives back the motion that the death in the previous case took away. Without it the checks
    // on controllable and the controller could pass on leftovers.
    player->ToggleCharacterMotion(true);
    // Both recorders pile up calls over the whole test, so they are emptied to count this case
    // alone.
    her->calls.clear();
    camera->started.clear();
    her->distance = c.distance;
    her->killingFromFront = c.killingFromFront;
    health().Health = 0.9f;  // exactly the threshold counts
    game->Frame();
    EXPECT_TRUE(player->IsDead());
    // The 0.9 that was left is taken down to exactly 0.
    EXPECT_EQ(health().Health, 0.0f);
    EXPECT_FALSE(player->controllable);
    EXPECT_FALSE(player->controller->enabled());
    EXPECT_EQ(her->calls, c.herCalls);
    // Both names are counted in every case, so staging the wrong sequence fails as well as staging
    // none.
    for (const char* call : {"PlayFinalDeathAnimation", "PlayDieAnim"})
      EXPECT_EQ(camera->Count(call), c.cameraCall && std::string(c.cameraCall) == call ? 1 : 0) << call;
    // Health stays at 0, still under the threshold, so a death check that fired again on each
    // frame would show up as a second sequence.
    game->RunFrames(3);
    EXPECT_EQ(camera->Count("PlayDieAnim") + camera->Count("PlayFinalDeathAnimation"), c.cameraCall ? 1 : 0)
        << "staged once";
  }
}

// The second wound comes at 5 s and sets the timer back to 10, which moves the end from 10 s to 15
// s. The checks fall at 14.9 s, still bleeding, and 15.1 s, when the bleeding is over and the
// whole stack is cleared at once.
TEST_F(Condition, AWoundWhileBleedingRestartsTheTenSecondsAndRaisesTheStack) {
  player->StartBleeding();
  EXPECT_TRUE(player->isBleeding);
  EXPECT_EQ(player->bleedingStack, 1);
  game->RunSeconds(5.0f);
  player->StartBleeding();
  EXPECT_EQ(player->bleedingStack, 2);
  EXPECT_FLOAT_EQ(player->bleedingTimer, 10.0f);
  game->RunSeconds(9.9f);
  EXPECT_TRUE(player->isBleeding) << "10 s after the last wound, not the first";
  EXPECT_FLOAT_EQ(health().Health, 100.0f) << "standing still costs nothing";
  EXPECT_EQ(Patches(), 0u);
  game->RunSeconds(0.2f);
  EXPECT_FALSE(player->isBleeding);
  EXPECT_EQ(player->bleedingStack, 0);
}

// Each tick costs twice the stack, here 2 x 2 = 4. The 125 frames make 2.5 s, so ticks come at 1 s
// and 2 s and leave 100 - 8 = 92. Stopping half a second away from the next tick keeps the count
// clear of rounding.
TEST_F(Condition, RunningWhileBleedingCostsTheStackTwiceEachSecondAndLeavesPatches) {
  player->StartBleeding();
  player->StartBleeding();  // a stack of 2
  player->speed = 7.0f;
  player->run = true;
  // The body sets its own speed from the input; a running player is held at run speed.
  for (int frame = 0; frame < 125; ++frame) {
    player->speed = 7.0f;
    game->Frame();
  }
  EXPECT_FLOAT_EQ(health().Health, 92.0f) << "two ticks of 2 x 2 in 2.5 s";
  EXPECT_EQ(Patches(), 2u) << "a patch with each tick";
}

// Dizziness and sleepiness are named by the seconds left of 60, so they come 10 s and 40 s after
// the dose, and sleep at 60 s. The waits add up to 10.1, 40.1, 59.1 and 60.2 s, just past each
// change, with one check shortly before sleep.
TEST_F(Condition, TheDrugDizziesAt50SleepsAt20AndPutsThePlayerToSleepAt60) {
  her->watching = true;
  // Held from the start, so that falling asleep has something to drop.
  player->HoldKey(3, "A1");
  player->GetsDrugged();
  game->RunSeconds(10.1f);
  EXPECT_TRUE(player->isDruggedFeeling);
  EXPECT_EQ(Hint(), PlayerController::kDizzyHint);
  EXPECT_FALSE(player->isFeelingSleepy);
  game->RunSeconds(30.0f);
  EXPECT_TRUE(player->isFeelingSleepy);
  EXPECT_EQ(Hint(), PlayerController::kSleepyHint);
  EXPECT_EQ(her->Count("Line18"), 1);
  game->RunSeconds(19.0f);
  EXPECT_FALSE(player->canBeKidnapped);
  game->RunSeconds(1.1f);
  EXPECT_TRUE(player->canBeKidnapped);
  EXPECT_FALSE(player->isDruggedFeeling);
  EXPECT_EQ(Hint(), PlayerController::kSleepHint);
  EXPECT_EQ(camera->Count("PlaySleepAnim"), 1);
  EXPECT_EQ(inventory->dropped, std::vector<int>{3}) << "the key in hand falls";
  // Some twenty seconds of frames have passed in the sleepy state, so a line tied to the state and
  // not to its beginning would have been counted many times.
  EXPECT_EQ(her->Count("Line18"), 1) << "said once";
}

// At 45 s the player is sleepy but 15 s short of sleep. The 20 s after the cure reach 65 s, past
// the moment when sleep would have come.
TEST_F(Condition, ACureEndsTheDrugBeforeSleep) {
  player->GetsDrugged();
  game->RunSeconds(45.0f);
  EXPECT_TRUE(player->isFeelingSleepy);
  player->GetsCured();
  EXPECT_FALSE(player->isDrugged || player->isFeelingSleepy || player->isDruggedFeeling);
  game->RunSeconds(20.0f);
  EXPECT_FALSE(player->canBeKidnapped);
  EXPECT_EQ(camera->Count("PlaySleepAnim"), 0);
}

// The poison takes hold 10 s after the dose. The cure at 5 s falls inside that delay and has no
// effect, so at 10.1 s the player is poisoned; three more seconds at 1 a second bring 100 down to
// 97.
TEST_F(Condition, ACureInTheFirstTenSecondsDoesNotStopThePoison) {
  player->GetsPoisoned();
  game->RunSeconds(5.0f);
  player->GetsCured();
  game->RunSeconds(5.1f);
  EXPECT_TRUE(player->isPoisoned) << "the poison starts all the same";
  EXPECT_EQ(Hint(), PlayerController::kPoisonHint);
  game->RunSeconds(3.0f);
  EXPECT_FLOAT_EQ(health().Health, 97.0f) << "1 a second";
  EXPECT_FLOAT_EQ(Blood(), 0.8f) << "the overlay stays at its strongest";
  // The same call as before, but now the poison is active, and this time the cure ends it.
  player->GetsCured();
  game->RunSeconds(3.0f);
  EXPECT_FLOAT_EQ(health().Health, 97.0f) << "cured now, it stops";
}

TEST_F(Condition, ASecondKeyDropsTheFirstToTheGroundAndRemovingDropsNothing) {
  player->HoldKey(1, "A1");
  EXPECT_TRUE(player->fpsKeyObj->activeSelf());
  EXPECT_EQ(player->keyCode->text, "A1");
  player->HoldKey(2, "B2");
  EXPECT_EQ(inventory->dropped, std::vector<int>{1});
  // Holds the object that DropItemGroundAndGet returned, which is why the recorder's naming can be
  // checked here.
  ASSERT_TRUE(player->lastDroppedKey);
  EXPECT_EQ(player->lastDroppedKey->name(), "dropped key 1");
  EXPECT_EQ(player->currentKeyIdInHand, 2);
  EXPECT_EQ(player->keyCode->text, "B2");
  EXPECT_EQ(her->Count("NoticeKey"), 2) << "she is told each time";
  player->RemoveKeyFromHand();
  EXPECT_FALSE(player->hasKeyInHand);
  EXPECT_FALSE(player->fpsKeyObj->activeSelf());
  // -1 stands for an empty hand.
  EXPECT_EQ(player->currentKeyIdInHand, -1);
  EXPECT_EQ(inventory->dropped, std::vector<int>{1}) << "removing drops nothing";
  // The pair's types are spelled out so the code travels as a std::string; a deduced pair would
  // carry a const char pointer instead.
  game->SendMessage(player->gameObject(), "HoldKey", std::pair<int, std::string>(4, "C3"));
  EXPECT_EQ(player->currentKeyIdInHand, 4) << "the interaction ray's message";
}

TEST_F(Condition, AHoldInAnAttackNarrowsTheViewUntilTheStruggleIsWon) {
  player->BeingAttacked();
  game->Frame();
  EXPECT_TRUE(player->attacked);
  EXPECT_FALSE(player->controllable);
  EXPECT_EQ(FieldOfView(), 30.0f);
  // Clearing the flag by hand stands in for winning. The body must notice it in its own frames,
  // give back control and widen the view from 30 to 60.
  player->attacked = false;  // the struggle won
  game->RunFrames(2);
  EXPECT_TRUE(player->controllable);
  EXPECT_TRUE(player->controller->enabled());
  EXPECT_EQ(FieldOfView(), 60.0f);
  her->kidnapAttempt = true;
  player->BeingChoked();
  game->Frame();
  EXPECT_EQ(FieldOfView(), 30.0f);
  player->attacked = false;
  game->RunFrames(2);
  // The release is the same as after the attack above, but a choke must not return control by
  // itself, or the player could move during the sequence that follows.
  EXPECT_FALSE(player->controllable) << "the choke's own sequence hands control back";
}

TEST_F(Condition, APushDropsTheKeyAndKnocksThePlayerDownOnce) {
  player->HoldKey(5, "E1");
  player->StartFallDown(0);
  EXPECT_TRUE(player->fellDown);
  EXPECT_FALSE(player->controllable);
  EXPECT_EQ(inventory->dropped, std::vector<int>{5});
  // Called again before any frame has run, so fellDown must already be set by the first call for
  // this one to be ignored.
  player->StartFallDown(0);  // already down
  // Leaves time for a camera call that comes a little after the push, so a second one would be
  // counted too.
  game->RunSeconds(0.15f);
  EXPECT_EQ(camera->Count("PlayFallDown"), 1);
}

}  // namespace
