/*
 * Places the children anew each frame, so added or removed slots fall into line by themselves.
 */
#include "content/SlotGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

void SlotGrid::LateUpdate() {
  engine::Transform* grid = transform();
  const int count = grid->childCount();
  for (int i = 0; i < count; ++i) {
    auto* rect = grid->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // With 4 columns, child 5 gets column 1, row 1: at 80, -80, as y falls from the top.
    const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->sizeDelta = cell;
    rect->anchoredPosition = {column * (cell.x + spacing), -row * (cell.y + spacing)};
  }
}

}  // namespace content
