#pragma once
// Showing and hiding the HUD's scene objects, any of which a scene may leave unset.
#include "engine/core/GameObject.h"

namespace hud {

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

/// Child `index` of `parent`, or null when the scene's object has fewer children.
inline engine::GameObject* ChildObject(const engine::Transform* parent, int index) {
  return parent && parent->childCount() > index ? parent->GetChild(index)->gameObject() : nullptr;
}

}  // namespace hud
