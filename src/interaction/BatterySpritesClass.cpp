/*
 * Rounds a charge to a 5 % band and finds its picture; Load stores band i * 5 at index i, which
 * ForBand reverses.
 */
#include "interaction/BatterySpritesClass.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Resources.h"

int BatteryBand(float charge) {
  if (charge > 95.0f) return 100;
  if (charge <= 1.0f) return 0;
  // 42 / 5 = 8.4 rounds up to 9, giving band 45.
  return static_cast<int>(std::ceil(charge / 5.0f)) * 5;
}

std::string BatterySpritesClass::SpriteName(int band) {
  return band <= 0 ? "Battery_0_red" : "Battery_" + std::to_string(band);
}

void BatterySpritesClass::Load(engine::Resources& resources) {
  for (int i = 0; i < kCount; ++i) sprites_[static_cast<size_t>(i)] = resources.LoadSprite(kFolder + SpriteName(i * 5));
}

std::shared_ptr<const engine::Sprite> BatterySpritesClass::ForBand(int band) const {
  return sprites_[static_cast<size_t>(std::clamp(band / 5, 0, kCount - 1))];
}
