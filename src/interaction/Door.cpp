/*
 * Keeps the door's state in IsOpenOnStart, which ToggleDoor flips, and copies it to the animator
 * at start and after each flip.
 */
#include "interaction/Door.h"

#include "engine/core/Log.h"

void Door::Start() { WriteState(); }

void Door::ToggleDoor() {
  IsOpenOnStart = !IsOpenOnStart;
  WriteState();
}

void Door::WriteState() {
  if (!anim) {
    engine::Log::Warning(name() + ": Door has no animator; it does not move");
    return;
  }
  anim->SetBool(kIsOpenParameter, IsOpenOnStart);
}

engine::MessageTable Door::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&Door::ToggleDoor>("ToggleDoor")};
  return table;
}
