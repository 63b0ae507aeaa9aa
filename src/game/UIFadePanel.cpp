/*
 * Shows a fade channel's colour on a full-screen image. The public calls start a fade on the
 * channel, and Update copies the result to the image each frame.
 */
#include "game/UIFadePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
constexpr const char* kFadeSequence = "fade";
}

void UIFadePanel::Awake() {
  if (FadeImage) FadeImage->gameObject()->SetActive(true);
}

void UIFadePanel::Start() {
  // Must precede FadeOut, which starts from the channel's current alpha and would otherwise find
  // it at 0.
  if (FadeImage) channel_.fadeColor = FadeImage->color;
  if (startFadeOut) FadeOut();
}

void UIFadePanel::Update() {
  if (!FadeImage) return;
  FadeImage->color = channel_.fadeColor;
  FadeImage->raycastTarget = channel_.fadeColor.a > 0.0f;
}

void UIFadePanel::FadeIn() {
  // Clears a hold left by FadeBlink, so a plain fade-in does not raise canFadeOut.
  channel_.blinkTime = 0.0f;
  StartFade(channel_.FadeIn(FadeSpeed, engine()->time()));
}

void UIFadePanel::FadeOut() {
  channel_.blinkTime = 0.0f;
  StartFade(channel_.FadeOut(FadeSpeed, engine()->time()));
}

void UIFadePanel::FadeBlink(float time) {
  channel_.blinkTime = time;
  StartFade(channel_.FadeIn(FadeSpeed, engine()->time()));
}

void UIFadePanel::Blink() { StartCoroutine(blinkSequence()); }

// A new fade replaces the one running, or the two would fight over the alpha.
void UIFadePanel::StartFade(engine::Routine fade) {
  StopCoroutine(kFadeSequence);
  StartCoroutine(kFadeSequence, std::move(fade));
}

// Runs outside the named fade sequence, so the StartFade below does not stop the coroutine it is
// called from.
engine::Routine UIFadePanel::blinkSequence() {
  co_await engine::WaitUntil([this] { return channel_.canFadeOut; });
  StartFade(channel_.FadeOut(FadeSpeed, engine()->time()));
}
