#pragma once
// Darkens and clears the screen with a full-screen image: fading in makes it
// opaque (before a scene change), fading out makes it clear (once a level is
// ready). Runs on real time, so a paused game still fades. While the panel is
// not clear it catches the pointer, so nothing behind it can be pressed.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace kit {

class FadePanelControl : public engine::Component {
 public:
  engine::Ref<engine::Image> fadeImage;
  /// Alpha per real second.
  float fadeSpeed = 1.5f;
  /// The panel starts opaque and clears by itself (a level coming in from black).
  bool fadeOutOnStart = false;

  void FadeIn();
  void FadeOut();
  /// A fade is under way.
  bool isFading() const { return fading_; }
  /// The panel's current opacity (0..1); 0 without an image.
  float alpha() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FadeTo(float alpha);
  float target_ = 0.0f;
  bool fading_ = false;
};

}  // namespace kit
