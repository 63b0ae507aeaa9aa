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

inline void SkipOpening(engine::Engine& engine) {
  auto* her = engine.FindObjectOfType<YandereController>();
  auto* player = engine.FindObjectOfType<PlayerController>();
  ASSERT_TRUE(her && player) << "the school has no yandere or no player";
  her->ResetToNormalPosition();
  player->boundedInChair = false;
  her->isActive = true;
}

}  // namespace schooltest
