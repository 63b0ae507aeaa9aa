/*
 * Answers the use message by setting hasKey on the linked object, whose next use then passes its
 * script-key check.
 */
#include "interaction/DynamicKey.h"

#include "engine/core/Log.h"

void DynamicKey::UseObject() {
  if (!dynamicObject) {
    engine::Log::Error(name() + ": DynamicKey has no dynamicObject set; it unlocks nothing");
    return;
  }
  dynamicObject->hasKey = true;
}

engine::MessageTable DynamicKey::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&DynamicKey::UseObject>("UseObject")};
  return table;
}
