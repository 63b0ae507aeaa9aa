#pragma once
// Past the opening, as a player who has seen it starts the level: the tutorial
// screen's start skips it, so she is sent to one of her hunting starts and
// searches, and the player is free of the chair; then she is woken as the first
// unlocked door would wake her. School tests that start after the opening all
// go through this one helper.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/Tutorial.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

namespace schooltest {

/// Frames the chair scene takes to hand control back: past its first half second at 60 Hz.
inline constexpr int kHandBackFrames = 40;

/// The tutorial screen's start, as Space or its start button gives it; the
/// opening is skipped when "intro" says it was seen (or a game is restored).
inline void StartFromTutorial(engine::Engine& engine) {
  auto* tutorial = engine.FindObjectOfType<Tutorial>();
  ASSERT_NE(tutorial, nullptr) << "the school has no tutorial screen";
  tutorial->StartGame();
}

inline void SkipOpening(engine::Engine& engine) {
  // Once everything has started: the player's first frame ties it to the chair.
  engine.Frame();
  auto* her = engine.FindObjectOfType<YandereController>();
  auto* player = engine.FindObjectOfType<PlayerController>();
  ASSERT_TRUE(her && player) << "the school has no yandere or no player";
  engine.prefs().SetInt(Tutorial::kIntroPreference, 1);
  StartFromTutorial(engine);
  ASSERT_FALSE(player->boundedInChair) << "the tutorial's start did not skip the opening";
  her->isActive = true;
  // The chair scene hands control back once its first half second is over.
  for (int frame = 0; frame < kHandBackFrames; ++frame) engine.Frame();
  ASSERT_TRUE(player->controllable) << "the chair scene did not hand control back";
}

}  // namespace schooltest
