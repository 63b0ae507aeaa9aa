/*
 * Finds the outermost canvas above an object and lists the enabled widgets from back to front. The
 * event system walks the same list backwards, which keeps hit order in step with drawing order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* go = &object; go; go = go->ParentObject()) {
    // The climb goes on after a match, so an outer canvas replaces an inner one.
    if (Canvas* c = go->GetComponent<Canvas>()) root = c;
  }
  return root;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    // A nested canvas is left out because the walk of its root's hierarchy already reaches its
    // widgets; taking both would list them twice.
    if (c->isActiveAndEnabled() && RootOf(*c->gameObject()) == c) canvases.push_back(c);
  }
  // The stable sort keeps canvases of equal order in the sequence the engine returned them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> graphics;
  for (const Canvas* canvas : canvases) {
    canvas->gameObject()->VisitHierarchy(false, [&](const GameObject& go) {
      for (Graphic* g : go.GetComponents<Graphic>()) {
        if (g->enabled()) graphics.push_back(g);
      }
      return true;
    });
  }
  return graphics;
}

}  // namespace engine
