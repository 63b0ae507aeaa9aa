#include "content/EyelidPoser.h"

#include <algorithm>

namespace content {

void EyelidPoser::LateUpdate() {
  if (!openness || !topLid || !bottomLid) return;
  // Each lid covers half the screen when the eyes are shut.
  const float half = (1.0f - std::clamp(openness->localScale.y, 0.0f, 1.0f)) * 0.5f;
  topLid->anchorMin = {0.0f, 1.0f - half};
  bottomLid->anchorMax = {1.0f, half};
}

}  // namespace content
