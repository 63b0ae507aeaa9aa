#pragma once
// Broken glass on the floor. Every step into or out of it crunches; bare feet
// are cut by how fast and how low the player moves (on Normal a running
// player starts to bleed), the first barefoot step out leaves a blood splat,
// and the sound tells the yandere where the player walks. Shoes keep the feet
// whole, but a standing player still makes the glass heard.
//
// Distances are units, damage health points.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}
class PlayerController;
class YandereRole;

class GlassTrap : public engine::Component {
 public:
  /// Faster than this (units per second) the player runs.
  static constexpr float kRunSpeed = 6.0f;
  /// How near she must be to hear bare feet, standing or low (crouching, crawling).
  static constexpr float kBarefootHearing = 30.0f;
  static constexpr float kBarefootLowHearing = 10.0f;
  /// How near she must be to hear shoes, running or walking.
  static constexpr float kShoesRunHearing = 40.0f;
  static constexpr float kShoesWalkHearing = 20.0f;

  /// Shapes of the blood splat; one is chosen when it shows.
  std::vector<std::shared_ptr<const engine::Mesh>> mesh;
  /// The splat's renderer; its shape is one of `mesh`.
  engine::Ref<engine::MeshRenderer> meshFilter;
  /// The splat, hidden until the first barefoot step out.
  engine::Ref<engine::GameObject> bloodObj;
  /// The splat has been shown.
  bool bloodSplat = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// What the glass does to the player stepping in (`leaving` false) or out.
  void Step(PlayerController& player, bool leaving);

 private:
  void Barefoot(PlayerController& player, bool leaving);
  void WithShoes(const PlayerController& player);
  void ShowBloodSplat();
  /// She comes to look when she is within `range` of the player.
  void AlertWithin(float range);

  engine::Ref<YandereRole> yandere_;
};
