// Her prefab and the animator data it loads: every name her mind drives must
// exist, and a few strings through the real controller must land in the
// states the knife and look rules test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePrefab.h"

namespace {

// KURUNE_SOURCE_DIR has to be defined by the build as the root of the source tree; from it the
// assets are found whatever directory the tests are run from.
std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }

}  // namespace

// Builds her as a game would, through Instantiate, and runs no frame: whatever is checked here
// must be in place once the prefab has been instantiated.
TEST(YanderePrefab, HerBodyCarriesHerMindAgentAnimatorKnivesAndMarkers) {
  engine::Log::SetPrinting(false);
  // Started before the engine, so that messages logged while she is being built are caught for the
  // two checks at the end.
  engine::LogCapture log;
  engine::Engine game;
  engine::GameObject* her = game.Instantiate(yandere_prefab::YanderePrefab(Assets()), engine::Vec3::zero,
                                             engine::Quat::identity, nullptr);
  ASSERT_NE(her, nullptr);
  auto* controller = her->GetComponent<YandereController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->aI && controller->mood && controller->anim && controller->playerAgent);
  EXPECT_NE(her->GetComponent<engine::CapsuleCollider>(), nullptr);
  // Fatal when the count is wrong, because the next two lines index both knives. She starts with
  // the first one showing and the second hidden.
  ASSERT_EQ(controller->settings.knifes.size(), 2u);
  EXPECT_TRUE(controller->settings.knifes[0]->activeSelf());
  EXPECT_FALSE(controller->settings.knifes[1]->activeSelf());
  ASSERT_TRUE(controller->settings.headPos);
  EXPECT_EQ(controller->settings.headPos->gameObject()->name(), "headPos");
  EXPECT_TRUE(controller->settings.lookAtIK && controller->settings.lookAtAnim &&
              controller->settings.checkObjectsInPath && controller->settings.ground &&
              controller->settings.PushWallTester && controller->settings.dragPoint && controller->settings.backPoint &&
              controller->settings.handTransToFollow && controller->settings.healthBottleSpawnPoint &&
              controller->settings.keyObj);
  EXPECT_TRUE(controller->anim->runtimeAnimatorController());
  EXPECT_TRUE(controller->settings.lookAtAnim->runtimeAnimatorController());
  // Both checks search for message text, so the wording here has to follow the wording that is
  // logged; otherwise they would pass whatever happened.
  EXPECT_FALSE(log.Contains("no animator controller"));
  EXPECT_FALSE(log.Contains("headPos is not set"));
}

// Reads the animator files straight from disk without an engine. Parameters and states are looked
// up by string, so a misspelt name would compile; an index below 0 counts here as a missing name.
TEST(YanderePrefab, HerControllerHoldsEveryNameHerBehavioursUse) {
  const auto controller = engine::AnimatorController::Load((Assets() / yandere_prefab::kAnimatorFile).string());
  ASSERT_TRUE(controller);
  // Fatal because both layers are indexed below: the knife threats are looked for on layer 1, the
  // neck stab and the body states on layer 0.
  ASSERT_EQ(controller->layers.size(), 2u);
  using P = YandereController::Param;
  // Names with a constant in Param follow a change of that constant. The literals further down do
  // not, and must be edited by hand when a cue is renamed.
  for (const char* name :
       {P::Speed, P::Turn, P::Angle, P::TurnTrigger, P::IsRunning, P::IsWalking, P::Searching, P::IsStalkingRight,
        P::IsStalkingLeft, P::IsLookingAround, P::LookingLocker, P::Attacking, P::NewAttacking, P::KnifeBack, P::Jump,
        P::CrazyLook, P::CrouchingHide, P::WeakenedFall, P::ToYangire, P::ToYandere, P::SnapOut,
        P::LookingAroundCrazy, P::CancelLookingAround,
        // her attacks, harassment, courting and scenes
        "Interact", "PushAngry", "BreakGlass", "DoorBanging", "Push", "Stab", "FakeStab", "NewAttackSlice1",
        "NewAttackSlice2", "Choking", "chokingEnd", "chokingCancel", "Riding", "Dragging", "NeckSnapQuick",
        "FinalDeath", "YourKey", "Kick", "ComeHere", "GiveGift", "GiveGiftTaken", "HideAndSeek", "Angry",
        "Laughing", "Threat", "Threat2", "LookingDown", "LookingDownBroke", "EndingBadStart", "Demo", "KnifeTaunt",
        "NoNoNo"})
    EXPECT_GE(controller->FindParameter(name), 0) << name;
  for (const char* state : YandereController::kThreatKnifeStates)
    EXPECT_GE(controller->layers[1].FindState(state), 0) << state;
  EXPECT_GE(controller->layers[0].FindState(YandereController::kStabNeckState), 0);
  for (const char* state : {"Stalk_R", "Stalk_L", "Interact", "LookingAroundCrazy", "Turn"})
    EXPECT_GE(controller->layers[0].FindState(state), 0) << state;
  // Her gaze target has a controller file of its own; the three look names are parameters there,
  // not in her body's controller.
  const auto look = engine::AnimatorController::Load((Assets() / yandere_prefab::kLookTargetFile).string());
  ASSERT_TRUE(look);
  for (const char* name : {"LookLeft", "LookRight", "LookBehind"}) EXPECT_GE(look->FindParameter(name), 0) << name;
}

// The name lookups prove only that names exist. Here the real controller is driven, and its
// transitions must end in the state whose name the code compares.
TEST(YanderePrefab, TheThreatTriggerReachesTheStateTheKnifeRuleTests) {
  engine::Log::SetPrinting(false);
  engine::Engine game;
  engine::GameObject* her = game.Instantiate(yandere_prefab::YanderePrefab(Assets()), engine::Vec3::zero,
                                             engine::Quat::identity, nullptr);
  auto* controller = her->GetComponent<YandereController>();
  controller->anim->SetBool(YandereController::Param::Attacking, true);
  // A transition needs time, so frames are run before topStateInfo is read: 30 for the threat, 20
  // for the slice.
  game.RunFrames(30);
  EXPECT_EQ(controller->topStateInfo.name, "Threat1");
  // The bool stays set until it is cleared, unlike a trigger; it is dropped first so that the
  // threat is no longer asked for when the slice is triggered.
  controller->anim->SetBool(YandereController::Param::Attacking, false);
  controller->anim->SetTrigger("NewAttackSlice1");
  game.RunFrames(20);
  EXPECT_EQ(controller->topStateInfo.name, "NewAttackSlice1");
}
