/*
 * Reads the health back from the HUD text every frame and sets the clip's speed from it.
 */
#include "player/functions/HeartBeat.h"

#include <charconv>

#include "engine/core/Log.h"

void HeartBeat::Start() {
  if (enabled() && m_animation) m_animation->Play(heartAnimation);
}

void HeartBeat::Update() {
  if (!m_animation || !healthText) return;
  engine::AnimationState* clip = m_animation->FindState(heartAnimation);
  if (!clip) {
    if (!reportedNoClip_) engine::Log::Error(name() + ": HeartBeat's animation has no clip '" + heartAnimation + "'");
    reportedNoClip_ = true;
    return;
  }
  const std::string& shown = healthText->text;
  int health = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), health);
  // The whole text must be used up: "90%" stops before the percent sign and is refused, as is an
  // empty text.
  if (error != std::errc{} || end != shown.data() + shown.size()) {
    if (shown != unreadText_) engine::Log::Warning(name() + ": health text '" + shown + "' is not a whole number");
    unreadText_ = shown;
    return;
  }
  clip->speed = SpeedFor(health);
}

float HeartBeat::SpeedFor(int health) const {
  float speed = beatSpeed;
  for (const HeartBeatSpeed& entry : heartBeatSpeeds) {
    // With entries 70 and 30, health 50 matches the first alone; health 20 matches both and the
    // second stays.
    if (entry.health >= health) speed = entry.speed;
  }
  if (heartBeatSpeeds.empty() || health >= heartBeatSpeeds.front().health) speed = beatSpeed;
  return speed;
}
