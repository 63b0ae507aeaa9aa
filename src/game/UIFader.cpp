/*
 * Steps a channel's alpha once per frame as coroutines that callers start.
 */
#include "game/UIFader.h"

#include "engine/core/Time.h"

engine::Routine FadeChannel::FadeIn(float fadeSpeed, const engine::Time& time) {
  isFaded = false;
  fadeColor.a = 0.0f;
  // At 0.04 per frame, 24 steps reach 0.96; the loop ends and alpha snaps to 1.
  while (fadeColor.a <= 0.95f) {
    fadeColor.a += time.fixedDeltaTime() * fadeSpeed;
    co_await engine::NextFrame{};
  }
  fadeColor.a = 1.0f;
  isFaded = true;
  if (blinkTime > 0.0f) {
    co_await engine::WaitForSecondsRealtime(blinkTime);
    canFadeOut = true;
  }
}

engine::Routine FadeChannel::FadeOut(float fadeSpeed, const engine::Time& time) {
  isFaded = false;
  // Starts from the current alpha, so an interrupted fade-in does not jump.
  while (fadeColor.a >= 0.1f) {
    fadeColor.a -= time.fixedDeltaTime() * fadeSpeed;
    co_await engine::NextFrame{};
  }
  fadeColor.a = 0.0f;
  canFadeOut = false;
  isFaded = true;
}
