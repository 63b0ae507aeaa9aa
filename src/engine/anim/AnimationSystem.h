#pragma once
// The animation module's place in the frame: after the delayed calls, every
// animator and legacy animation advances by the frame's scaled time and fires
// its events; then the look-at pass runs (OnAnimatorIK, then look-at IK).
// Components join on Awake and drop out when destroyed.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Animation;
class LookAtIK;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine&) {}

  void Add(Animator* animator);
  void Add(Animation* animation);
  void Add(LookAtIK* lookAt);

  void Animate(float deltaTime) override;
  void LookAtPass() override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<LookAtIK>> lookAts_;
};

}  // namespace engine
