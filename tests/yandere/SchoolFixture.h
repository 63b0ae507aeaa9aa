#pragma once
// The real school, read from its layout file and built into a scene of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../content/SchoolOpening.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "yandere/markup/AIRoom.h"

namespace schooltest {

/// The player's body and view turned to `target`: the look turns the body from where it first stood.
inline void TurnPlayerTo(PlayerController& player, const engine::Vector3& target) {
  const engine::Vector3 from = player.transform()->position();
  const engine::Quaternion facing = engine::Quat::LookRotation(engine::Vector3{target.x - from.x, 0.0f, target.z - from.z});
  player.transform()->setRotation(facing);
  auto* look = player.cameraGO->gameObject()->GetComponent<MouseLook>();
  float yaw = engine::Quat::EulerAngles(facing).y - engine::Quat::EulerAngles(look->playerOriginalRotation).y;
  if (yaw > 180.0f) yaw -= 360.0f;
  if (yaw < -180.0f) yaw += 360.0f;
  look->SetRotation({yaw, 0.0f});
}

inline std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }
inline std::filesystem::path LayoutFile() { return Assets() / content::kSchoolLayoutFile; }

struct School : ::testing::Test {
  /// Every line from the scene's creation on.
  engine::LogCapture log;
  engine::Engine engine;
  content::SchoolLayout layout;

  void SetUp() override {
    content::SchoolLayoutLoad load = content::LoadSchoolLayout(LayoutFile());
    ASSERT_TRUE(load.layout) << load.error;
    layout = *load.layout;
    // Her animators, voice and sound tables are read from the asset folder as the level wakes.
    engine.System<engine::Resources>().SetRoot(Assets());
    engine.scenes().AddToBuild(content::kSchoolScene,
                               [this](engine::Scene& scene) { content::BuildSchoolFrom(scene, layout); });
    engine.scenes().LoadScene(content::kSchoolScene);
    BeforeFirstFrame();
    engine.Frame();
  }
  /// What a run sets on the built level before anything in it starts (the difficulty ...).
  virtual void BeforeFirstFrame() {}

  void SkipOpening() { schooltest::SkipOpening(engine); }

  std::vector<AIRoom*> Rooms() const { return engine.FindObjectsOfType<AIRoom>(); }
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : Rooms()) {
      if (room->roomName == name) return room;
    }
    return nullptr;
  }
};

}  // namespace schooltest
