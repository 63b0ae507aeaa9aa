#pragma once
// A simple animated door the player's own door ray opens: its animator's bool
// "IsOpen" follows the flag, which the door flips on every toggle.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class Door : public engine::Component {
 public:
  static constexpr const char* kIsOpenParameter = "IsOpen";

  bool IsOpenOnStart = false;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void ToggleDoor();
  engine::MessageTable Messages() const override;

 private:
  void WriteState();
};
