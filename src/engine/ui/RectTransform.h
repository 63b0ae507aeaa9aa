#pragma once
// Where a widget sits on its canvas. Anchors are fractions (0..1) of the parent
// rectangle; the pivot is a fraction of the widget's own size; positions and
// sizes are pixels. Screen rectangles have their origin at the bottom-left of
// the window, as the pointer reports positions.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchors' reference point, in pixels.
  Vector2 anchoredPosition{0.0f, 0.0f};
  /// Size beyond the anchors' span, in pixels (the whole size when the anchors meet).
  Vector2 sizeDelta{100.0f, 100.0f};

  /// Anchors spanning the whole parent, no offset: the widget fills its parent.
  void Stretch();
  /// Anchored at one point of the parent with a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  /// The widget's rectangle on screen, from the parent chain up to its canvas.
  Rect screenRect() const;
};

}  // namespace engine
