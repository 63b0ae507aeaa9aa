#pragma once
// A body of water the player wades through. Things that fall in splash, and
// floating things leave foam on the surface while they move. A player in it
// stands upright and wades (slower, with wet steps), except on a ladder. When
// the water drains it switches itself off.
//
// Heights are world units, speeds units per second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "player/body/PlayerRoles.h"

/// The foam one floating object leaves.
struct WaterFoamClass {
  engine::Ref<engine::GameObject> FoamObject;
  engine::Ref<engine::ParticleSystem> Foam;
};

class WaterTrigger : public engine::Component {
 public:
  static constexpr const char* kFoamPrefix = "Foam_";

  /// The player's footsteps; found before the first frame when the level leaves it empty.
  engine::Ref<FootstepsRole> footsteps;
  engine::Prefab WaterFoam;
  engine::Prefab WaterSplash;
  /// Foam shows only behind an object faster than this.
  float foamShowSpeed = 0.5f;
  /// Height of the foam above the surface.
  float foamHeight = 0.0f;
  bool enableWaterFoam = true;
  /// The water's surface is the parent object (which `DestroyEvent` switches off).
  bool isParent = false;
  std::vector<WaterFoamClass> WaterFoams;
  /// The top of the volume, in its own frame; read before the first frame.
  float localTop = 0.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  engine::MessageTable Messages() const override;

  /// The water has drained.
  void DestroyEvent();
  /// World height of the water's surface.
  float SurfaceHeight() const;

 private:
  void Splash(engine::Collider& other);
  void TrackFoam(engine::GameObject& object);
  void ForgetFoam(const engine::GameObject* object);
  void FollowFoam(WaterFoamClass& foam) const;
  void SetFootstepsInWater(bool inWater);
};
