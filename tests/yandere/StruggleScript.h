#pragma once
// The shipped script of a won struggle, assets/scripts/struggle-taps.txt,
// played as a player's hands from the moment the left quick-time button shows.
#include <gtest/gtest.h>

#include <vector>

#include "SchoolFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/input/InputScript.h"
#include "game/VELK_GameManager.h"

namespace schooltest {

inline bool QuickLeftShown(const VELK_GameManager& m) {
  return !m.quickTimeButtons.empty() && m.quickTimeButtons[0] && m.quickTimeButtons[0]->activeSelf();
}

/// Every game button shows, as control given back shows them.
inline bool GameButtonsShown(const VELK_GameManager& m) {
  for (engine::GameObject* button : m.gameButtons)
    if (!button || !button->activeSelf()) return false;
  return !m.gameButtons.empty();
}

/// Waits (at most 10 s) for the struggle's left button, then plays the script out.
inline void PlayStruggleScript(engine::Engine& engine, const VELK_GameManager& m) {
  for (int frame = 0; frame < 600 && !QuickLeftShown(m); ++frame) engine.Frame();
  ASSERT_TRUE(QuickLeftShown(m)) << "no struggle buttons";
  const auto text = engine::ReadFile(Assets() / "scripts" / "struggle-taps.txt");
  auto events = text ? engine::ParseInputScript(*text, nullptr) : std::nullopt;
  ASSERT_TRUE(events && !events->empty()) << "no struggle script in the assets";
  engine::ScriptedInput taps(std::move(*events));
  engine.SetInputSource(&taps);
  for (int frame = 0; frame < 300 && !taps.finished(); ++frame) engine.Frame();
  engine.Frame();
  engine.SetInputSource(nullptr);
}

}  // namespace schooltest
