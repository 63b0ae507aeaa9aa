/*
 * Finds its window at start and schedules one delayed break, which can also be asked for by
 * message.
 */
#include "level/BreakSelf.h"

#include "engine/core/Log.h"

void BreakSelf::Start() {
  if (!window) window = GetComponent<kit::BreakableWindow>();
  if (!window) {
    engine::Log::Warning(name() + ": BreakSelf has no breakable window to break");
    return;
  }
  Invoke("BreakWindow", kBreakDelay);
}

void BreakSelf::BreakWindow() {
  // Checked again because the window may have gone during the delay.
  if (window) window->breakWindow();
}

engine::MessageTable BreakSelf::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&BreakSelf::BreakWindow>("BreakWindow")};
  return table;
}
