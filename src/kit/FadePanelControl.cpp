/*
 * Moves one image's alpha toward a target a little each frame. FadeIn and FadeOut only set the
 * target and raise fading_; Update does the moving and drops the flag on arrival, so a new call
 * midway simply turns the fade around from the current alpha.
 */
#include "kit/FadePanelControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace kit {

void FadePanelControl::Awake() {
  if (!fadeImage) fadeImage = GetComponent<engine::Image>();
  if (!fadeImage) engine::Log::Error("FadePanelControl on '" + name() + "': no fadeImage; fades are skipped");
}

void FadePanelControl::Start() {
  if (!fadeOutOnStart) return;
  if (engine::Image* image = fadeImage.get()) image->color.a = 1.0f;
  FadeOut();
}

float FadePanelControl::alpha() const {
  const engine::Image* image = fadeImage.get();
  return image ? image->color.a : 0.0f;
}

void FadePanelControl::FadeIn() { FadeTo(1.0f); }

void FadePanelControl::FadeOut() { FadeTo(0.0f); }

void FadePanelControl::FadeTo(float alpha) {
  engine::Image* image = fadeImage.get();
  if (!image) {
    engine::Log::Error("FadePanelControl on '" + name() + "': no fadeImage to fade");
    return;
  }
  image->gameObject()->SetActive(true);
  image->raycastTarget = true;
  target_ = alpha;
  fading_ = true;
}

void FadePanelControl::Update() {
  engine::Image* image = fadeImage.get();
  if (!fading_ || !image) {
    fading_ = false;
    return;
  }
  image->color.a = engine::Mathf::MoveTowards(image->color.a, target_, fadeSpeed * time().unscaledDeltaTime());
  // MoveTowards never overshoots and ends exactly on the target, so exact comparison is enough. At
  // 1.5 per second, 0 to 1 takes about 0.67 seconds.
  if (image->color.a != target_) return;
  fading_ = false;
  image->raycastTarget = target_ > 0.0f;
}

}  // namespace kit
