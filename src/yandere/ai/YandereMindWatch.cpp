/*
 * Each physics step, passes a snapshot of her mind to the onStep listener, together with the
 * latest noise.
 */
#include "yandere/ai/YandereMindWatch.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "yandere/ai/YandereController.h"

void YandereMindWatch::Awake() {
  her = GetComponent<YandereController>();
  if (!her) engine::Log::Error(name() + ": YandereMindWatch has no YandereController beside it; nothing is watched");
}

void YandereMindWatch::FixedUpdate() {
  if (!onStep || !her) return;
  // A silent step keeps the older noise. Storing comes before Read, so the listener gets this
  // step's noise at once.
  if (auto noise = NoiseOfThisStep(*her, time().time())) lastNoise_ = noise;
  onStep(Read());
}

YandereMind YandereMindWatch::Read() const {
  if (!her) return {};
  YandereMind mind = ReadYandereMind(*her);
  mind.lastNoise = lastNoise_;
  return mind;
}
