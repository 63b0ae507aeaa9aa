#pragma once
// A physics world with the player prefab in it, blocks to build courses from,
// and a touch pad that holds the joystick and buttons the way a thumb does.
#include <functional>
#include <set>
#include <string>

#include "TestWorld.h"
#include "content/PlayerPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"

namespace playertest {

/// Holds the stick and buttons until changed; a release shows in the next frame.
class TouchPad : public engine::InputSource {
 public:
  engine::Vector2 stick{0.0f, 0.0f};
  std::set<std::string> held;
  /// Moves the pointer every frame, as a finger dragging on the look area does.
  bool dragging = false;

  void Release(const std::string& button) { held.erase(button); }
  void Feed(engine::Input& input, int frame, double) override {
    input.SetJoystick(stick);
    for (const char* button :
         {PlayerController::kRunButton, PlayerController::kZoomButton, PlayerController::kCrouchButton}) {
      input.SetButton(button, held.contains(button));
    }
    if (dragging) input.SetPointer({static_cast<float>(frame), 0.0f});
  }
};

class Body : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    game->SetInputSource(&pad);
    game->System<engine::PhysicsWorld>();
  }

  engine::BoxCollider* Block(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                             const engine::Vector3& eulerDegrees = engine::Vec3::zero) {
    engine::GameObject* go = game->CreateGameObject(name);
    go->transform()->SetPositionAndRotation(centre, engine::Quat::Euler(eulerDegrees));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
  }
  void Volume(const std::string& tag, const engine::Vector3& centre, const engine::Vector3& size) {
    engine::BoxCollider* box = Block(tag, centre, size);
    box->isTrigger = true;
    box->gameObject()->setTag(tag);
  }
  /// A floor whose top is at height `top`.
  void Floor(float top = 0.0f) { Block("floor", {0.0f, top - 0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}); }

  /// The player with its feet at `feet`, settled on the ground for a few frames;
  /// `extra` adds to the body before it wakes.
  PlayerController& Spawn(const engine::Vector3& feet = engine::Vec3::zero, int settleFrames = 10,
                          const std::function<void(engine::GameObject&)>& extra = {}) {
    {
      engine::Engine::BuildScope scope(*game);
      engine::GameObject* body = content::PlayerPrefab().Build(*game->scenes().GetActiveScene());
      if (extra) extra(*body);
      body->transform()->setPosition(feet + engine::Vector3(0.0f, 1.0f, 0.0f));
      player = body->GetComponent<PlayerController>();
    }
    game->RunFrames(settleFrames);
    return *player;
  }
  HealthManager& health() { return *player->hm; }
  MouseLook& look() { return *player->cameraGO->gameObject()->GetComponent<MouseLook>(); }
  engine::Vector3 Feet() const { return player->transform()->position() - engine::Vector3(0.0f, 1.0f, 0.0f); }
  /// Horizontal speed of the last move (units per second).
  float GroundSpeed() const {
    engine::Vector3 v = player->controller->velocity();
    return engine::Vec3::Magnitude({v.x, 0.0f, v.z});
  }
  void Seconds(float seconds) { game->RunSeconds(seconds); }
  /// Lets go of a button: released in the next frame.
  void Press(const std::string& button) {
    pad.held.insert(button);
    game->Frame();
    pad.Release(button);
    game->Frame();
  }

  TouchPad pad;
  PlayerController* player = nullptr;
};

}  // namespace playertest
