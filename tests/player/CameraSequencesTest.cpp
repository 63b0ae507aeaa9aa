// The camera rig's sequences timed on the engine's clock with recording
// animators: falls by kind, which followed point wins, captures by
// difficulty, and control that comes back only at the end of an escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../yandere/YandereFixture.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "game/VELK_GameManager.h"
#include "player/sequences/CameraMotionController.h"

using namespace yanderetest;

namespace {

// Every animator gets a recording controller, so a test reads with GetBool which flags and
// triggers a sequence has set. A trigger stays readable until ResetTrigger, which is why the loops
// below clear it between rounds.
struct Sequences : ::testing::Test {
  engine::LogCapture log;
  FaceScene scene;
  CameraMotionController* rig = nullptr;
  engine::Animator* eyelids = nullptr;
  engine::Animator* body = nullptr;
  engine::Animator* chair = nullptr;
  engine::Transform* chairParent = nullptr;

  void SetUp() override {
    engine::Log::SetPrinting(false);
    {
      // The scope lasts to the closing brace, so the components wake only after the rig's
      // references are filled in.
      engine::Engine::BuildScope scope(scene.engine);
      engine::GameObject* object = scene.engine.CreateGameObject("CameraRig");
      object->AddComponent<engine::Animator>()->setController(Recording("Rig", {}, {"FinalDeath"}));
      rig = object->AddComponent<CameraMotionController>();
      rig->playerController = scene.player;
      eyelids = scene.engine.CreateGameObject("Eyelids")->AddComponent<engine::Animator>();
      eyelids->setController(Recording("Eyelids", {"DropDown", "NormalIntro", "sleepy"},
                                       {"WakeUp", "LookingAtRope", "Dies", "startSleep"}));
      rig->eyeBlinkAnim = eyelids;
      rig->introCamAnim = scene.engine.CreateGameObject("IntroCam")->AddComponent<engine::Animator>();
      rig->introCamAnim->setController(Recording("IntroCam", {}, {"WakeUp", "LookAtRope", "LookAround"}));
      body = scene.engine.CreateGameObject("Body")->AddComponent<engine::Animator>();
      body->setController(Recording("Body", {"Sitting"}, {"PushedDown", "GotUp", "Dies"}));
      scene.player->playerAnimModel = body;
      // The chair hangs three levels down in the registry; its escape lifts it to the room.
      engine::GameObject* room = scene.engine.CreateGameObject("Registry");
      engine::GameObject* a = scene.engine.CreateGameObject("Desk", room->transform());
      chairParent = scene.engine.CreateGameObject("Corner", a->transform())->transform();
      engine::GameObject* seat = scene.engine.CreateGameObject("Chair", chairParent);
      // The offset is not zero, so a test can tell a restored local position from a chair that was
      // merely put back under its parent.
      seat->transform()->localPosition = {0.5f, 0.0f, 0.25f};
      chair = seat->AddComponent<engine::Animator>();
      chair->setController(Recording("Chair", {}, {"Escape", "Idle"}));
      rig->chairAnim = chair;
      rig->chairTransform = seat->transform();
      rig->chairOriginalParent = chairParent;
      rig->chairWithRope = scene.engine.CreateGameObject("ChairWithRope");
      for (const char* point : {"Head", "Intro", "Decapitation", "HeadDrop"}) {
        scene.engine.CreateGameObject(point);
      }
      rig->headPosAttachment = scene.engine.Find("Head")->transform();
      rig->introPosAttachment = scene.engine.Find("Intro")->transform();
      rig->decapitationAttachment = scene.engine.Find("Decapitation")->transform();
      rig->headDropPoint = scene.engine.Find("HeadDrop")->transform();
      // Each point gets a height of its own (1, 2, 3 and 0.1), so the rig's position alone shows
      // which one it follows.
      rig->headPosAttachment->setPosition({0, 1, 0});
      rig->introPosAttachment->setPosition({0, 2, 0});
      rig->decapitationAttachment->setPosition({0, 3, 0});
      rig->headDropPoint->setPosition({0, 0.1f, 0});
    }
    scene.engine.Frame();
  }

  /// Seconds from now until the player is controllable again, up to `limit`.
  float SecondsUntilControl(float limit) {
    // Steps whole frames, so the result is exact only to about one frame. It is 0 when the player
    // is already controllable, and about `limit` when control never comes back; the caller has to
    // tell these apart by its own checks.
    const float start = scene.engine.time().time();
    while (!scene.player->controllable && scene.engine.time().time() - start < limit) scene.engine.Frame();
    return scene.engine.time().time() - start;
  }
};

struct FallCase {
  SlowDownType kind;
  float seconds;
  bool colliderKept;
};

TEST_F(Sequences, AFallLastsByItsKindAndHandsControlBack) {
  const FallCase cases[] = {{SlowDownType::Normal, 2.65f, false},
                            {SlowDownType::StairDrop, 5.05f, true},
                            {SlowDownType::PowerShutDown, 9.05f, false}};
  for (const FallCase& c : cases) {
    // The kind is read from the controller and not passed as an argument, so it has to be set
    // before PlayFallDown.
    scene.controller->slowDownType = c.kind;
    scene.player->fellDown = true;
    rig->PlayFallDown();
    scene.engine.RunSeconds(0.3f);
    EXPECT_FALSE(scene.player->controllable);
    EXPECT_TRUE(eyelids->GetBool("DropDown"));
    EXPECT_TRUE(body->GetBool("PushedDown"));
    EXPECT_TRUE(rig->isFollowingPlayerHead);
    // The 0.3 s already run count towards the fall: a normal one needs about 2.35 s more to reach
    // 2.65 s. The limit of 12 s lies above the longest case, 9.05 s, so a fall that never ends
    // misses the expected time.
    const float took = 0.3f + SecondsUntilControl(12.0f);
    EXPECT_NEAR(took, c.seconds, 0.05f) << static_cast<int>(c.kind);
    EXPECT_FALSE(scene.player->fellDown);
    EXPECT_FALSE(rig->isFollowingPlayerHead);
    EXPECT_FALSE(eyelids->GetBool("DropDown"));
    // The trigger would otherwise still be set from this fall, and the next case would pass its
    // check without a new push.
    body->ResetTrigger("PushedDown");
  }
  // The fall uses the kind but does not put it back to normal, so the last case's value is still
  // there.
  EXPECT_EQ(scene.controller->slowDownType, SlowDownType::PowerShutDown);
}

TEST_F(Sequences, TheLastFollowModeInTheListWins) {
  // All four modes are on at once, then the winner is taken away step by step: laying down comes
  // before decapitation, and decapitation before the intro camera. Two flags never compete
  // unnoticed, since the heights differ.
  rig->isFollowingPlayerHead = true;
  rig->isFollowingIntroCam = true;
  rig->isFollowingDecapitateCam = true;
  rig->layingDown = true;
  scene.engine.Frame();
  EXPECT_EQ(rig->transform()->position(), rig->headDropPoint->position());
  rig->layingDown = false;
  scene.engine.Frame();
  EXPECT_EQ(rig->transform()->position(), rig->decapitationAttachment->position());
  rig->isFollowingDecapitateCam = false;
  scene.engine.Frame();
  EXPECT_EQ(rig->transform()->position(), rig->introPosAttachment->position());
  // The intro flag is still on here and would win over the head, so the last check also proves
  // that this call clears it.
  rig->DisableAllCameraFollow();
  rig->isFollowingPlayerHead = true;
  scene.engine.Frame();
  EXPECT_EQ(rig->transform()->position(), rig->headPosAttachment->position());
}

TEST_F(Sequences, TheChairEscapeGivesControlOnlyAtItsEnd) {
  scene.player->boundedInChair = true;
  rig->SittingInChair();
  scene.engine.RunSeconds(1.0f);
  EXPECT_TRUE(body->GetBool("Sitting"));
  EXPECT_TRUE(rig->isFollowingIntroCam);
  EXPECT_TRUE(chair->GetBool("Idle"));
  rig->EscapeChair();
  // 8.9 s and then 0.2 s more bracket the end of the escape: the player must still be tied at 8.9
  // s and free by 9.1 s.
  scene.engine.RunSeconds(8.9f);
  EXPECT_FALSE(scene.player->controllable) << "still tied 8.9 s into the escape";
  EXPECT_TRUE(scene.player->boundedInChair);
  EXPECT_TRUE(chair->GetBool("Escape"));
  EXPECT_FALSE(body->GetBool("Sitting"));
  EXPECT_TRUE(eyelids->GetBool("LookingAtRope")) << "the chair hit the floor at 1.7 s of the last step";
  // The chair started under Corner, which is under Desk, which is under Registry, so it has moved
  // up two parents.
  EXPECT_EQ(rig->chairTransform->parent(), scene.engine.Find("Registry")->transform());
  scene.engine.RunSeconds(0.2f);
  EXPECT_FALSE(scene.player->boundedInChair);
  EXPECT_FALSE(rig->chairWithRope->activeSelf());
  EXPECT_TRUE(scene.player->controllable);

  // Sat down again later, the chair is back in its corner as it was recorded.
  scene.player->boundedInChair = true;
  // The escape left the chair under the registry, so sitting down must restore both its parent and
  // its local offset.
  rig->SittingInChair();
  scene.engine.Frame();
  EXPECT_EQ(rig->chairTransform->parent(), chairParent);
  EXPECT_EQ(engine::Vector3(rig->chairTransform->localPosition), engine::Vector3(0.5f, 0.0f, 0.25f));
}

TEST_F(Sequences, ACaptureWeakensHerOnNormalFromTheFirstAndOnHardFromTheSecond) {
  for (DifficultyChosen difficulty : {DifficultyChosen::Normal, DifficultyChosen::Hard}) {
    engine::GameObject* data = scene.engine.CreateGameObject("GameData");
    data->AddComponent<GameData>()->difficultyChosen = difficulty;
    // Cleared once per difficulty and not between captures. On Hard the first capture must
    // therefore leave it false and the second turn it on, while on Normal the second only has to
    // keep it.
    scene.controller->isWeakened = false;
    scene.player->numberOfTimesKidnapped = 0;
    for (int capture = 1; capture <= 2; ++capture) {
      scene.player->canBeKidnapped = true;
      scene.player->boundedInChair = true;
      rig->SittingInChair();
      scene.engine.RunSeconds(0.6f);
      // Normal gives true for captures 1 and 2; Hard gives false for 1 and true for 2.
      const bool weakened = difficulty == DifficultyChosen::Normal || capture == 2;
      EXPECT_EQ(scene.controller->isWeakened, weakened) << "capture " << capture;
      EXPECT_TRUE(rig->introCamAnim->GetBool("WakeUp"));
      // Cleared so that the second capture has to set the trigger again to pass.
      rig->introCamAnim->ResetTrigger("WakeUp");
      // Together with the 0.6 s above this is 4.6 s into the sequence, by which time the capture
      // has been counted and a further one ruled out.
      scene.engine.RunSeconds(4.0f);
      EXPECT_FALSE(scene.player->canBeKidnapped);
      EXPECT_EQ(scene.player->numberOfTimesKidnapped, capture);
    }
    EXPECT_EQ(scene.ai->currentState, AIState::BadEnding) << "the second capture brings her to the chair";
    // The next round adds its own GameData with another difficulty, so this one has to be gone
    // first; the frame lets the removal take effect.
    scene.engine.Destroy(data);
    scene.engine.Frame();
  }
}

TEST_F(Sequences, ADruggedSleepTiesThePlayerToTheChair) {
  scene.player->isDrugged = true;
  rig->PlaySleepAnim();
  // The sleep ends in the chair between 3.9 s and 4.1 s. The test never calls SittingInChair
  // itself, so the tie has to come from the sleep sequence.
  scene.engine.RunSeconds(3.9f);
  EXPECT_FALSE(scene.player->boundedInChair);
  EXPECT_TRUE(eyelids->GetBool("startSleep"));
  scene.engine.RunSeconds(0.2f);
  EXPECT_TRUE(scene.player->boundedInChair);
  EXPECT_TRUE(rig->chairWithRope->activeSelf());
  EXPECT_FALSE(scene.player->isDrugged) << "the chair ends the drug";
  EXPECT_TRUE(rig->isFollowingIntroCam);
}

TEST_F(Sequences, TheChairStopsADrugStillRunningSoThePlayerDoesNotFallAsleepTiedUp) {
  scene.player->GetsDrugged();
  scene.engine.RunSeconds(1.0f);
  scene.player->boundedInChair = true;
  rig->SittingInChair();
  // The drug has already run for 1 s, so this wait goes about 6 s past the moment it would have
  // put the player to sleep. A timer left running would show up in the checks below.
  scene.engine.RunSeconds(PlayerController::kDrugSleepSeconds + 5.0f);
  EXPECT_FALSE(scene.player->isDrugged);
  EXPECT_FALSE(scene.player->canBeKidnapped) << "the drug's minute ran out and put the tied player to sleep";
  EXPECT_FALSE(eyelids->GetBool("startSleep"));
}

TEST_F(Sequences, GettingUpAfterAStoppedStruggleBringsTheGameButtonsBack) {
  engine::GameObject* button = nullptr;
  VELK_GameManager* manager = nullptr;
  {
    // The manager needs its buttons and its player before it wakes, so both are assigned inside
    // the scope.
    engine::Engine::BuildScope scope(scene.engine);
    button = scene.engine.CreateGameObject("Button");
    manager = scene.engine.CreateGameObject("GAMEMANAGER")->AddComponent<VELK_GameManager>();
    manager->gameButtons = {button};
    manager->Player = scene.player->gameObject();
  }
  scene.engine.Frame();
  // The manager hides the button in its first frame, which gives the later checks a hidden state
  // to start from.
  EXPECT_FALSE(button->activeSelf());
  scene.player->attacked = true;
  manager->StartQuickTimeEvents();
  scene.engine.RunSeconds(1.0f);
  manager->StopQuickTimeEvents();  // her choke let go and knocked the player down
  scene.player->attacked = false;
  scene.engine.RunSeconds(1.0f);
  EXPECT_FALSE(button->activeSelf()) << "the stop itself shows nothing";
  // Only getting up may show the button again: it was still hidden a full second after the
  // struggle had stopped.
  rig->PlayerGetUp();
  scene.engine.RunSeconds(1.5f);
  EXPECT_TRUE(scene.player->controllable);
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
