/*
 * Plays a named clip a single time on request and can follow its end with a removal.
 * PlayAnimation, reachable as a message, sets the wrap mode and starts the clip; a coroutine then
 * waits for it to stop and picks between destroying the object and messaging another.
 */
#include "level/AnimationPlayEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

engine::WrapMode AnimationPlayEvent::EngineMode(wrapModes mode) {
  switch (mode) {
    case wrapModes::Once: return engine::WrapMode::Once;
    case wrapModes::Loop: return engine::WrapMode::Loop;
    case wrapModes::PingPong: return engine::WrapMode::PingPong;
    case wrapModes::ClampForever: return engine::WrapMode::ClampForever;
    case wrapModes::Default: break;
  }
  return engine::WrapMode::Default;
}

void AnimationPlayEvent::PlayAnimation() {
  if (isPlayed) return;
  // Set before the clip is looked up, so a missing clip warns once and later calls do nothing
  // until the flag is cleared.
  isPlayed = true;
  engine::AnimationState* clip = m_animation ? (*m_animation)[animationName] : nullptr;
  if (!clip) {
    engine::Log::Warning(name() + ": AnimationPlayEvent has no clip \"" + animationName + "\" to play");
    return;
  }
  clip->wrapMode = EngineMode(wrapMode);
  m_animation->Play(animationName);
  if (destroyAfterPlay) StartCoroutine(destroyWhenStopped());
}

engine::Routine AnimationPlayEvent::destroyWhenStopped() {
  // The test also ends when the animation component is gone, so the removal still follows.
  co_await engine::WaitWhile([this] { return m_animation && m_animation->IsPlaying(animationName); });
  if (!sendMessageDestroy) {
    engine()->Destroy(gameObject());
    co_return;
  }
  if (sendMessageObject) engine()->SendMessage(sendMessageObject.get(), kDestroyMessage);
  else engine::Log::Warning(name() + ": AnimationPlayEvent has no sendMessageObject to tell \"DestroyEvent\"");
}

engine::MessageTable AnimationPlayEvent::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&AnimationPlayEvent::PlayAnimation>("PlayAnimation")};
  return table;
}
