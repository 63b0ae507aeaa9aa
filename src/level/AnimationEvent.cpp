/*
 * Looks up a call name in a list and sends the message of each matching entry to that entry's
 * object.
 */
#include "level/AnimationEvent.h"

#include "engine/core/Engine.h"

void AnimationEvent::SendEvent(const std::string& CallName) {
  for (const AnimEvents& entry : AnimationEvents) {
    // No early exit after a match, so one call can reach several objects.
    if (entry.EventCallName != CallName || !entry.EventObject) continue;
    engine()->SendMessage(entry.EventObject.get(), entry.EventToSend, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

engine::MessageTable AnimationEvent::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&AnimationEvent::SendEvent>("SendEvent")};
  return table;
}
