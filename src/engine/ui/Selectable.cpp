/*
 * Derives a control's look and its keyboard neighbours afresh on each request. The pointer
 * handlers only set flags; state() combines them with the event system's selection and the
 * interactable check, and stateColor() maps the result to a tint. Navigation gathers the
 * interactable controls of the engine and compares the centres of their screen rectangles, so
 * moving a widget needs no bookkeeping here.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vector2 DirectionVector(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return {-1.0f, 0.0f};
    case MoveDirection::Up: return {0.0f, 1.0f};
    case MoveDirection::Right: return {1.0f, 0.0f};
    case MoveDirection::Down: break;
  }
  return {0.0f, -1.0f};
}

Vector2 CentreOf(const Selectable& s) {
  const RectTransform* rect = s.GetComponent<RectTransform>();
  return rect ? rect->screenRect().center() : Vector2{0.0f, 0.0f};
}

std::vector<Selectable*> Interactable(const Engine& engine) {
  std::vector<Selectable*> all = engine.FindObjectsOfType<Selectable>();
  // Controls without a RectTransform are dropped because CentreOf would put them all at the screen
  // origin.
  std::erase_if(all, [](const Selectable* s) { return !s->IsInteractable() || !s->GetComponent<RectTransform>(); });
  return all;
}
}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

Selectable::State Selectable::state() const {
  // The order is the precedence. This test comes first because the pressed and hovered flags may
  // still be set when a control stops being interactable.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  const EventSystem* events = EventSystem::current(*engine());
  if (events && events->currentSelectedGameObject() == gameObject()) return State::Selected;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::stateColor() const {
  switch (state()) {
    case State::Highlighted: return colors.highlightedColor;
    case State::Pressed: return colors.pressedColor;
    case State::Selected: return colors.selectedColor;
    case State::Disabled: return colors.disabledColor;
    case State::Normal: break;
  }
  return colors.normalColor;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  const Vector2 way = DirectionVector(direction);
  const Vector2 from = CentreOf(*this);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* other : Interactable(*engine())) {
    if (other == this) continue;
    const Vector2 offset = CentreOf(*other) - from;
    // The score works out as the cosine of the angle divided by the distance. Going right, a
    // control at offset (100, 0) scores 100/10000 = 0.01 and one at (100, 100) scores 100/20000 =
    // 0.005, so the first wins.
    const float along = glm::dot(way, offset);
    // Drops whatever lies behind or exactly sideways, and also a control with the same centre,
    // whose zero offset would make the score divide by zero.
    if (along <= 0.0f) continue;
    // Straight ahead and near beats far or off to the side.
    const float score = along / glm::dot(offset, offset);
    // On a tie the control found first is kept.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

std::vector<Selectable*> Selectable::InReadingOrder(const Engine& engine) {
  std::vector<Selectable*> all = Interactable(engine);
  // Being stable, the sort leaves controls with equal centres in the order they were found.
  std::stable_sort(all.begin(), all.end(), [](const Selectable* a, const Selectable* b) {
    const Vector2 pa = CentreOf(*a);
    const Vector2 pb = CentreOf(*b);
    // Rows are told apart by exact centre height: 300 and 299.5 count as two rows.
    if (pa.y != pb.y) return pa.y > pb.y;  // screen y grows upwards: the top row comes first
    return pa.x < pb.x;
  });
  return all;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnMove(MoveDirection direction) {
  Selectable* next = FindSelectable(direction);
  EventSystem* events = EventSystem::current(*engine());
  // With no neighbour that way the selection stays where it is.
  if (next && events) events->SetSelectedGameObject(next->gameObject());
}

}  // namespace engine
