/*
 * Finds a widget's root canvas and by default tests the pointer against its whole screen
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return Canvas::RootOf(*gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rect = rectTransform();
  return rect && rect->screenRect().Contains(screenPoint);
}

void Graphic::Awake() {
  // Only logged: the widget lives on, and Raycast above answers false for it.
  if (!rectTransform()) Log::Error("UI widget '" + name() + "' has no RectTransform; it cannot be placed or hit");
}

}  // namespace engine
