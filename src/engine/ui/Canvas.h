#pragma once
// The root of a screen-space user interface; it covers the whole window.
// Canvases with a higher sorting order draw later, over the others, and so
// catch the pointer first. Widgets of a canvas nested in another belong to
// the outer one.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  /// The canvas that owns `object`'s widgets (the outermost one above it), or null.
  static Canvas* RootOf(const GameObject& object);
};

}  // namespace engine
