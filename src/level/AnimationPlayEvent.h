#pragma once
// Plays one clip once in the scene, in the wrap mode the level chose; with
// `destroyAfterPlay`, when the clip has stopped it either tells another
// object to go ("DestroyEvent", as drained water does) or removes its own.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

class AnimationPlayEvent : public engine::Component {
 public:
  /// The engine's wrap modes, by the same names and numbers.
  enum class wrapModes { Default = 0, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };
  static constexpr const char* kDestroyMessage = "DestroyEvent";

  engine::Ref<engine::Animation> m_animation;
  std::string animationName;
  wrapModes wrapMode = wrapModes::Default;
  bool destroyAfterPlay = false;
  bool sendMessageDestroy = false;
  engine::Ref<engine::GameObject> sendMessageObject;
  bool isPlayed = false;

  engine::MessageTable Messages() const override;
  void PlayAnimation();

  /// The engine's mode of the same name.
  static engine::WrapMode EngineMode(wrapModes mode);

 private:
  engine::Routine destroyWhenStopped();
};
