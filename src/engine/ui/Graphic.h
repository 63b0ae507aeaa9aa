#pragma once
// A widget that is drawn on a canvas and can catch the pointer. Needs a
// RectTransform on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// When false the pointer passes through this widget.
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  Canvas* canvas() const;
  /// Whether `screenPoint` lies on this widget, for the event system.
  virtual bool Raycast(Vector2 screenPoint) const;

  void Awake() override;
};

}  // namespace engine
