#pragma once
// A full-screen image that fades the level in and out. It fades by the shared
// fader's fixed-step rule but on a colour and flags of its own: sharing the
// hint line's colour tinted the whole screen with every hint. While it is not
// clear it catches the pointer, so nothing behind a black screen is tapped.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/UIFader.h"

class UIFadePanel : public engine::Component {
 public:
  engine::Ref<engine::Image> FadeImage;
  /// Alpha per fixed-time unit, as the shared fader counts it.
  float FadeSpeed = 1.0f;
  bool startFadeOut = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void FadeIn();
  void FadeOut();
  /// Fades in, holds `time` real seconds, then may fade out (Blink).
  void FadeBlink(float time);
  /// Fades out once a blink's hold is over.
  void Blink();

  const FadeChannel& channel() const { return channel_; }

 private:
  void StartFade(engine::Routine fade);
  engine::Routine blinkSequence();

  FadeChannel channel_;
};
