/*
 * Draws a taint from the count of used bottles, then turns poison into drugged on easy.
 */
#include "interaction/BottleEffect.h"

#include "engine/core/Random.h"

namespace {
/// True with chance 1 / n.
bool OneIn(int n) { return engine::Random::Range(0, n) == 0; }

BottleEffect DrawTaint(int usedBottles) {
  if (usedBottles <= 0) return BottleEffect::None;
  if (usedBottles == 1) return OneIn(4) ? BottleEffect::Drugged : BottleEffect::None;
  if (usedBottles == 2) {
    if (OneIn(4)) return BottleEffect::Poison;
    // Only the 3/4 not poisoned get here, so half of them makes 3/8 overall.
    return OneIn(2) ? BottleEffect::Drugged : BottleEffect::None;
  }
  return OneIn(2) ? BottleEffect::Drugged : BottleEffect::Poison;
}
}  // namespace

BottleEffect DrawBottleEffect(int usedBottles, bool easy) {
  const BottleEffect effect = DrawTaint(usedBottles);
  return easy && effect == BottleEffect::Poison ? BottleEffect::Drugged : effect;
}
