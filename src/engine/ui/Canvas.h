#pragma once
// The root of a screen-space user interface; it covers the whole window.
// Canvases with a higher sorting order draw later, over the others, and so
// catch the pointer first. Widgets of a canvas nested in another belong to
// the outer one.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  /// The canvas that owns `object`'s widgets (the outermost one above it), or null.
  static Canvas* RootOf(const GameObject& object);
  /// Every enabled widget of the active root canvases, in the order they are
  /// drawn: canvases by sorting order, then each canvas's hierarchy depth first.
  static std::vector<Graphic*> GraphicsInDrawOrder(const Engine& engine);
};

}  // namespace engine
