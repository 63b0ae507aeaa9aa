#pragma once
// An engine module (physics, navigation, animation, audio, rendering) plugs its
// work into the frame through these hooks. Systems run in ascending order().

namespace engine {

class Engine;
class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Systems with lower numbers run first in every phase.
  virtual int order() const { return 0; }
  /// One physics step: the simulation, then trigger and collision callbacks.
  virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
  /// After every component's Update, before sequences resume.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  /// Animator and legacy-clip advance, with their events.
  virtual void Animate(float /*deltaTime*/) {}
  /// The look-at pass of animators (after Animate, before LateUpdate).
  virtual void LookAtPass() {}
  /// Drawing, in front ends that draw.
  virtual void Render() {}
  /// After destroys and scene loads have taken effect.
  virtual void EndOfFrame() {}
  /// An object was moved to another layer.
  virtual void LayerChanged(GameObject& /*object*/) {}
};

}  // namespace engine
