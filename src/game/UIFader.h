#pragma once
// One shared colour whose alpha fades in and out; the hint line copies it every
// frame and the hand lights' gauges use it too. The fades step by the fixed
// physics step per frame, not by the frame time, so a fade lasts a number of
// frames rather than seconds.
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class Time;
}

class UIFader {
 public:
  inline static engine::Color fadeColor = {0.0f, 0.0f, 0.0f, 0.0f};
  /// Real seconds to hold after a fade-in before canFadeOut is set; 0 means no hold.
  inline static float blinkTime = 0.0f;
  /// A fade-in was held long enough, or the hint timer ran out.
  inline static bool canFadeOut = false;
  /// The last fade, in or out, has completed.
  inline static bool isFaded = false;

  /// Timed sequences, run by whichever component starts them; `time` must outlive them (the engine's).
  static engine::Routine FadeIn(float fadeSpeed, const engine::Time& time);
  static engine::Routine FadeOut(float fadeSpeed, const engine::Time& time);

  static void SetColor(const engine::Color& color) { fadeColor = color; }
  static void SetBlinkTime(float time) { blinkTime = time; }
  static engine::Color GetUIColor() { return fadeColor; }
  /// Back to the start-of-run state, for a new level (and tests).
  static void Reset();
};
