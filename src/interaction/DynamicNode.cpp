/*
 * Forwards both use messages to the linked door, with isSide as the direction, after one shared
 * check picks the target.
 */
#include "interaction/DynamicNode.h"

#include "engine/core/Log.h"
#include "interaction/PlayerState.h"

DynamicObject* DynamicNode::DoorToUse() const {
  if (!door) {
    engine::Log::Error(name() + ": DynamicNode has no door set; the use is ignored");
    return nullptr;
  }
  // Unlike a missing door, this refusal logs nothing: an attacked or fallen player is an ordinary
  // state of play.
  return interaction::PlayerAttackedOrFallen() ? nullptr : door.get();
}

void DynamicNode::UseObject() {
  if (DynamicObject* target = DoorToUse()) target->UseObject(isSide);
}

void DynamicNode::YandereUseObject() {
  if (DynamicObject* target = DoorToUse()) target->YandereUseObject(isSide);
}

engine::MessageTable DynamicNode::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&DynamicNode::UseObject>("UseObject"),
      engine::Message<&DynamicNode::YandereUseObject>("YandereUseObject"),
  };
  return table;
}
