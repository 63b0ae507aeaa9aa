/*
 * Passes a use of this handle on to the linked cabinet; with none linked, it logs a warning and
 * does nothing.
 */
#include "interaction/SideCabinet.h"

#include "engine/core/Log.h"
#include "interaction/DynamicObject.h"

void SideCabinet::UseObject() {
  if (!cabinet) {
    engine::Log::Warning(name() + ": SideCabinet has no cabinet; the use is ignored");
    return;
  }
  cabinet->UseObject(false);
}

engine::MessageTable SideCabinet::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&SideCabinet::UseObject>("UseObject")};
  return table;
}
