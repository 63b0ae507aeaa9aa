// The player prefab holds every part the level contract and the yandere's
// sequences look up by name, tag or field, each where its name says.
#include <gtest/gtest.h>

#include "content/PlayerPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"

using namespace engine;

namespace {

/// Where a part sits in the body's own frame (x right, y up, z forward).
Vector3 Local(const PlayerController& player, const Transform* part) {
  // Measured in the body's frame, the signs mean front, back and up however the body stands in the
  // world.
  return player.transform()->InverseTransformPoint(part->position());
}

}  // namespace

// Checks the links that other code follows without looking further. The ASSERT lines guard
// pointers and sizes used below them, so a missing part ends the test with a message and not a
// crash.
TEST(PlayerPrefab, BuildsTheBodyTheLevelAndTheYandereLookUp) {
  Log::SetPrinting(false);
  Engine engine;
  GameObject* body = nullptr;
  {
    Engine::BuildScope scope(engine);
    body = content::PlayerPrefab().Build(*engine.scenes().GetActiveScene());
  }
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name(), "FPSPLAYER");
  EXPECT_EQ(body->tag(), "Player");
  auto* player = body->GetComponent<PlayerController>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->controller.get(), nullptr);
  EXPECT_FLOAT_EQ(player->controller->height, 2.0f);
  EXPECT_FLOAT_EQ(player->controller->radius, 0.3f);
  // The health manager must be the one on the body itself, not merely some instance.
  EXPECT_EQ(player->hm.get(), body->GetComponent<HealthManager>());
  EXPECT_NE(player->joystick.get(), nullptr);
  EXPECT_NE(player->inputSlideOnImage.get(), nullptr);

  GameObject* camera = engine.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  // The camera has to hang below cameraGO, the object that carries MouseLook, or turning the look
  // would not turn the view.
  EXPECT_TRUE(camera->transform()->IsChildOf(player->cameraGO));
  EXPECT_FLOAT_EQ(camera->GetComponent<Camera>()->fieldOfView, 60.0f);
  EXPECT_NE(player->cameraGO->gameObject()->GetComponent<MouseLook>(), nullptr);
  EXPECT_NE(body->transform()->Find("head"), nullptr);
  for (const auto& link : {player->fallEffect, player->fallEffectWeap}) EXPECT_NE(link.get(), nullptr);
  EXPECT_NE(player->cameraAnimations.get(), nullptr);
  EXPECT_NE(player->armsAnimations.get(), nullptr);

  ASSERT_GE(player->triggers.size(), 4u);
  for (const auto& volume : player->triggers) ASSERT_NE(volume.get(), nullptr);
  // The volumes are told apart by position in the list, so their order is part of the contract:
  // index 2 must be more than 0.3 behind the body's centre.
  EXPECT_LT(Local(*player, player->triggers[2]->transform()).z, -0.3f) << "the third volume is behind";

  EXPECT_LT(Local(*player, player->backSpot->transform()).z, 0.0f);
  EXPECT_GT(Local(*player, player->frontSpot->transform()).z, 0.0f);
  // Two spots lie ahead of the body, and the threatening point must be the farther of them.
  EXPECT_GT(Local(*player, player->threatenPoint->transform()).z, Local(*player, player->frontSpot->transform()).z);
  EXPECT_LT(Local(*player, player->backSpotDetector->transform()).z, 0.0f);
  EXPECT_LT(Local(*player, player->playerRidePos).z, 0.0f) << "she rides on the back";
  EXPECT_GT(Local(*player, player->playerHeadPos).y, 0.5f);
  EXPECT_NE(player->kidnappedSpot.get(), nullptr);
}

// Sets one angle that must pass freely and one that must be held back, to tell the two limits
// apart.
TEST(PlayerPrefab, ThePlayerLooksAllTheWayRound) {
  Log::SetPrinting(false);
  Engine engine;
  GameObject* body = nullptr;
  {
    Engine::BuildScope scope(engine);
    body = content::PlayerPrefab().Build(*engine.scenes().GetActiveScene());
  }
  auto* player = body->GetComponent<PlayerController>();
  auto* look = player->cameraGO->gameObject()->GetComponent<MouseLook>();
  // The first frame lets the components start before the rotation is set; the second lets the
  // limits act on it.
  engine.Frame();
  // 200 degrees is past half a turn, so a limit of 180 either way would change it. The 80 degrees
  // of tilt lie beyond maximumY and must come back as that limit.
  look->SetRotation({200.0f, 80.0f});
  engine.Frame();
  EXPECT_FLOAT_EQ(look->GetRotation().x, 200.0f) << "turning is not limited";
  EXPECT_FLOAT_EQ(look->GetRotation().y, look->maximumY) << "the head's tilt is";
}
