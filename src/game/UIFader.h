#pragma once
// One shared colour whose alpha fades in and out; the hint line copies it every
// frame. The fades step by the fixed physics step per frame, not by the frame
// time, so a fade lasts a number of frames rather than seconds.
//
// The hand lights' gauges fade by the same rule, each on a channel of its own:
// sharing the hint line's colour made a drawn light's gauge vanish whenever a
// hint faded out, and drawing a light faded the hint.
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class Time;
}

/// One colour fading in and out. Its timed sequences refer to the channel,
/// which must outlive them (a member of the component that runs them).
class FadeChannel {
 public:
  engine::Color fadeColor = {0.0f, 0.0f, 0.0f, 0.0f};
  /// Real seconds to hold after a fade-in before canFadeOut is set; 0 means no hold.
  float blinkTime = 0.0f;
  /// A fade-in was held long enough, or the hint timer ran out.
  bool canFadeOut = false;
  /// The last fade, in or out, has completed.
  bool isFaded = false;

  /// Alpha rises by fadeSpeed x the fixed step per frame up to 1 (`time` must outlive the fade: the engine's).
  engine::Routine FadeIn(float fadeSpeed, const engine::Time& time);
  /// Alpha falls by fadeSpeed x the fixed step per frame down to 0.
  engine::Routine FadeOut(float fadeSpeed, const engine::Time& time);
};

class UIFader {
 public:
  inline static FadeChannel shared;
  inline static engine::Color& fadeColor = shared.fadeColor;
  inline static float& blinkTime = shared.blinkTime;
  inline static bool& canFadeOut = shared.canFadeOut;
  inline static bool& isFaded = shared.isFaded;

  /// Timed sequences, run by whichever component starts them; `time` must outlive them (the engine's).
  static engine::Routine FadeIn(float fadeSpeed, const engine::Time& time) { return shared.FadeIn(fadeSpeed, time); }
  static engine::Routine FadeOut(float fadeSpeed, const engine::Time& time) { return shared.FadeOut(fadeSpeed, time); }

  static void SetColor(const engine::Color& color) { fadeColor = color; }
  static void SetBlinkTime(float time) { blinkTime = time; }
  static engine::Color GetUIColor() { return fadeColor; }
  /// Back to the start-of-run state, for a new level (and tests).
  static void Reset() { shared = FadeChannel{}; }
};
