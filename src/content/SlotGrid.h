#pragma once
// Lays the children of its object out in rows, left to right from the top left,
// so the inventory's slots, made at zero, form a grid.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class SlotGrid : public engine::Component {
 public:
  int columns = 4;
  /// Size of one cell and the gap between cells, in canvas units.
  engine::Vector2 cell{72.0f, 72.0f};
  float spacing = 8.0f;

  void LateUpdate() override;
};

}  // namespace content
