#pragma once
// Escape (or the controller's B) backs out of the page it sits on. While the
// page shows, one of its controls stays selected (the first, until the keys or
// the pointer choose another), so the keys and Escape work on it without a
// click first, and after a click beside the controls.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/Selectable.h"

namespace content {

class PageBack : public engine::Component, public engine::ICancelHandler {
 public:
  std::function<void()> back;

  void Update() override {
    engine::EventSystem* events = engine::EventSystem::current(*engine());
    if (!events) return;
    if (engine::GameObject* chosen = events->currentSelectedGameObject();
        chosen && chosen->transform()->IsChildOf(transform()))
      return;
    for (engine::Selectable* control : engine::Selectable::InReadingOrder(*engine())) {
      if (!control->transform()->IsChildOf(transform())) continue;
      events->SetSelectedGameObject(control->gameObject());
      return;
    }
  }
  void OnCancel() override {
    if (back) back();
  }
};

}  // namespace content
