#pragma once
// The real school, loaded from the shipped assets and started, for the tests
// that play it through the player's eyes.
#include <cmath>
#include <filesystem>

#include "../player/TestWorld.h"
#include "content/School.h"
#include "engine/render/Camera.h"
#include "engine/ui/Resources.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "player/MouseLook.h"

namespace contenttest {

class SchoolLevel : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    game->scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
    game->scenes().LoadScene(content::kSchoolScene);
    game->RunFrames(2);  // the level loads, then everything starts
    player = game->Find("FPSPLAYER");
    ASSERT_NE(player, nullptr) << "the school has no player";
    m = game->FindObjectOfType<VELK_GameManager>();
    ASSERT_NE(m, nullptr) << "the school has no game manager";
  }

  /// Stands the player on the floor at `feet` (x, z; y is the floor) and turns the view onto `target`.
  void AimFrom(engine::Vector3 feet, const engine::Vector3& target) {
    player->transform()->setPosition(feet + engine::Vector3(0.0f, 1.02f, 0.0f));
    const engine::Vector3 flat{target.x - feet.x, 0.0f, target.z - feet.z};
    const float yaw = glm::degrees(std::atan2(flat.x, flat.z));
    player->transform()->setRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
    auto* look = player->GetComponentInChildren<MouseLook>();
    ASSERT_NE(look, nullptr);
    const engine::Vector3 eye = engine::Camera::main(*game)->transform()->position();
    const float pitch = glm::degrees(std::atan2(target.y - eye.y, engine::Vec3::Magnitude(flat)));
    look->playerOriginalRotation = player->transform()->rotation();
    look->SetRotation({0.0f, pitch});
    game->RunFrames(3);
  }

  engine::GameObject* player = nullptr;
  VELK_GameManager* m = nullptr;
};

}  // namespace contenttest
