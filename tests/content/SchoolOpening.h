#pragma once
// Past the opening, as the tutorial starts a level whose opening was seen
// before: she is sent to one of her hunting starts and searches, the player is
// free of the chair, and she is awake as the first unlocked door would make her.
// School tests that start after the opening all go through this one helper.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

namespace schooltest {

/// Frames the chair scene takes to hand control back: past its first half second at 60 Hz.
inline constexpr int kHandBackFrames = 40;

inline void SkipOpening(engine::Engine& engine) {
  // Once everything has started: the player's first frame ties it to the chair.
  engine.Frame();
  auto* her = engine.FindObjectOfType<YandereController>();
  auto* player = engine.FindObjectOfType<PlayerController>();
  ASSERT_TRUE(her && player) << "the school has no yandere or no player";
  her->ResetToNormalPosition();
  player->boundedInChair = false;
  her->isActive = true;
  // The chair scene hands control back once its first half second is over.
  for (int frame = 0; frame < kHandBackFrames; ++frame) engine.Frame();
  ASSERT_TRUE(player->controllable) << "the chair scene did not hand control back";
}

}  // namespace schooltest
