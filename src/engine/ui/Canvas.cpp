#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* go = &object; go; go = go->ParentObject()) {
    if (Canvas* c = go->GetComponent<Canvas>()) root = c;
  }
  return root;
}

}  // namespace engine
