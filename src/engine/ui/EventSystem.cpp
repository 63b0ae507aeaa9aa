/*
 * Turns the pointer's state into hover, press, drag, drop and click calls, and the keys into
 * moves, submits and cancels. Update raycasts once for these steps and gives them the topmost
 * object hit. Press remembers who is to get the release, the click and the drag; Move and Release
 * work from those references until the button is up. Calls go out through Send, which checks the
 * target again because an earlier handler may have switched it off. The keys come last, so they
 * act on the selection a press in the same frame has made.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// The first active component implementing Handler on `object` or its nearest parent.
template <class Handler>
Component* FindHandler(GameObject* object) {
  // A null object, as when the pointer is over nothing, skips the loop and yields null.
  for (const GameObject* go = object; go; go = go->ParentObject()) {
    for (const auto& c : go->components()) {
      // A disabled component does not stop the search, so the event can reach a handler further
      // up.
      if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (dynamic_cast<Handler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

// The first active cancel handler on `object` or up its parents that has something open to back out of.
Component* FindCancelHandler(GameObject* object) {
  for (const GameObject* go = object; go; go = go->ParentObject()) {
    for (const auto& c : go->components()) {
      if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<ICancelHandler*>(c.get()); handler && handler->WantsCancel()) return c.get();
    }
  }
  return nullptr;
}

template <class Handler, class Call>
void Send(Component* target, Call call) {
  // The target was found earlier, perhaps in a previous frame, and may have been disabled since.
  if (!target || !target->isActiveAndEnabled()) return;
  if (auto* handler = dynamic_cast<Handler*>(target)) call(*handler);
}

GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }
}  // namespace

EventSystem* EventSystem::current(const Engine& engine) { return engine.FindObjectOfType<EventSystem>(); }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<Graphic*> hits;
  const std::vector<Graphic*> drawn = Canvas::GraphicsInDrawOrder(*engine());
  // What is drawn last lies on top.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic* g = *it;
    // A widget that fails any of these tests does not block the ones beneath it; the loop simply
    // goes on down.
    if (g->raycastTarget && CanvasGroup::AllowsRaycasts(*g->gameObject()) && g->Raycast(point)) hits.push_back(g);
  }
  return hits;
}

std::optional<Vector2> EventSystem::ClickPoint(const Engine& engine, std::string_view name) {
  const std::vector<Graphic*> drawn = Canvas::GraphicsInDrawOrder(engine);
  // Walking backwards makes the first match the topmost widget of that name.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if ((*it)->gameObject()->name() != name) continue;
    const Rect r = (*it)->rectTransform()->screenRect();
    return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
  return std::nullopt;
}

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(input().mousePosition()).empty(); }

void EventSystem::Update() {
  // The position of the last frame is needed for the delta, so lastPosition_ is overwritten only
  // after the pointer steps have run.
  const Vector2 position = input().mousePosition();
  data_.delta = position - lastPosition_;
  data_.position = position;
  const std::vector<Graphic*> hits = RaycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
  data_.hovered = hit;

  UpdateHover(hit);
  if (input().GetMouseButtonDown(0)) Press(hit);
  // Press has already set pressing_ in the frame of the press, so this runs then too, with no
  // distance travelled yet.
  if (pressing_ && input().GetMouseButton(0)) Move(hit);
  // The second test ends the press even when no button-up was reported, so it cannot stay stuck.
  if (pressing_ && (input().GetMouseButtonUp(0) || !input().GetMouseButton(0))) Release(hit);
  lastPosition_ = position;
  Navigate();
}

void EventSystem::Navigate() {
  // While play holds the cursor the keys walk and act in the world, not on the HUD.
  if (input().cursorLocked()) return;
  // A control that was hidden or switched off keeps no hold on the keys.
  if (GameObject* chosen = selected_.get()) {
    auto* control = chosen->GetComponent<Selectable>();
    if (!control || !control->IsInteractable()) SetSelectedGameObject(nullptr);
  }
  const Input& keys = input();
  if (keys.GetKeyDown(KeyCode::Tab)) Tab(keys.GetKey(KeyCode::LeftShift) || keys.GetKey(KeyCode::RightShift));
  static constexpr std::pair<KeyCode, MoveDirection> kArrows[] = {{KeyCode::LeftArrow, MoveDirection::Left},
                                                                  {KeyCode::UpArrow, MoveDirection::Up},
                                                                  {KeyCode::RightArrow, MoveDirection::Right},
                                                                  {KeyCode::DownArrow, MoveDirection::Down}};
  for (const auto& [key, direction] : kArrows)
    if (keys.GetKeyDown(key)) SendMove(direction);
  // Read again because Tab, an arrow or the check above may have changed the selection.
  GameObject* chosen = selected_.get();
  if (!chosen) return;
  if (keys.GetKeyDown(KeyCode::Return) || keys.GetKeyDown(KeyCode::KeypadEnter) || keys.GetKeyDown(KeyCode::Space))
    Send<ISubmitHandler>(FindHandler<ISubmitHandler>(chosen), [](auto& h) { h.OnSubmit(); });
  if (keys.GetKeyDown(KeyCode::Escape))
    Send<ICancelHandler>(FindCancelHandler(chosen), [](auto& h) { h.OnCancel(); });
}

void EventSystem::Tab(bool backwards) {
  const std::vector<Selectable*> order = Selectable::InReadingOrder(*engine());
  if (order.empty()) return;
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  const auto at = std::find_if(order.begin(), order.end(), [&](const Selectable* s) { return s->gameObject() == selected_.get(); });
  std::ptrdiff_t next = 0;
  // Adding count - 1 steps back without going negative: from the first of four controls, (0 + 3) %
  // 4 gives 3, the last. When the selection is not in the list, Tab starts at the first control
  // and Shift+Tab at the last.
  if (at != order.end()) next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
  else if (backwards) next = count - 1;
  SetSelectedGameObject(order[static_cast<size_t>(next)]->gameObject());
}

void EventSystem::SendMove(MoveDirection direction) {
  // With nothing selected, the first key picks the first control rather than doing nothing.
  if (!selected_) {
    const std::vector<Selectable*> order = Selectable::InReadingOrder(*engine());
    if (!order.empty()) SetSelectedGameObject(order.front()->gameObject());
    return;
  }
  Send<IMoveHandler>(FindHandler<IMoveHandler>(selected_.get()), [&](auto& h) { h.OnMove(direction); });
}

void EventSystem::UpdateHover(GameObject* hit) {
  Component* target = FindHandler<IPointerEnterHandler>(hit);
  Component* before = hovered_.get();
  // Handlers are compared, not widgets, so moving between two children of one button sends neither
  // exit nor enter.
  if (target == before) return;
  Send<IPointerExitHandler>(before, [&](auto& h) { h.OnPointerExit(data_); });
  hovered_ = target;
  Send<IPointerEnterHandler>(target, [&](auto& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* hit) {
  pressing_ = true;
  data_.pressPosition = data_.position;
  data_.dragging = false;
  // The movement that brought the pointer here is not part of a drag, so it is dropped.
  data_.delta = {0.0f, 0.0f};
  Component* down = FindHandler<IPointerDownHandler>(hit);
  // The release goes back to what was under the press, wherever the pointer ends up.
  releaseTarget_ = FindHandler<IPointerUpHandler>(hit);
  clickTarget_ = FindHandler<IPointerClickHandler>(hit);
  dragTarget_ = FindHandler<IDragHandler>(hit);
  // When nothing handles the press itself, the object that would take the click is recorded as
  // pressed.
  data_.pressed = ObjectOf(down ? down : clickTarget_.get());
  Send<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(data_); });
  // Pressing a usable control selects it; pressing anywhere else clears the selection.
  auto* control = static_cast<Selectable*>(FindHandler<Selectable>(hit));
  // This runs after OnPointerDown, so it overrides a selection made in that handler.
  SetSelectedGameObject(control && control->IsInteractable() ? control->gameObject() : nullptr);
}

void EventSystem::Move(GameObject* /*hit*/) {
  Component* target = dragTarget_.get();
  if (!target) return;
  if (!data_.dragging) {
    // Distance is measured from the press, not per frame. At the default threshold of 5, an offset
    // of (3, 3) is about 4.2 and waits, while (3, 4) is exactly 5 and starts the drag.
    if (glm::length(data_.position - data_.pressPosition) < dragThreshold) return;
    data_.dragging = true;
    // The search starts at the drag target's object and climbs, so the begin handler may be
    // another component than the one dragged.
    Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(target->gameObject()),
                            [&](auto& h) { h.OnBeginDrag(data_); });
  }
  // A pointer held still sends no drag calls. In the frame a drag starts, the delta covers only
  // that frame's movement, not the whole way from the press.
  if (data_.delta != Vector2{0.0f, 0.0f}) Send<IDragHandler>(target, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* hit) {
  pressing_ = false;
  Send<IPointerUpHandler>(releaseTarget_.get(), [&](auto& h) { h.OnPointerUp(data_); });
  // A click is a press and release on the same control without a drag between.
  Component* click = clickTarget_.get();
  // The handler is looked up afresh under the pointer, so letting go over another child of the
  // same button still clicks it.
  if (click && !data_.dragging && FindHandler<IPointerClickHandler>(hit) == click)
    Send<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(data_); });
  if (data_.dragging) {
    // The drop goes out before the end of the drag, and the drag state is cleared only after both,
    // so both handlers still see what was pressed.
    Send<IDropHandler>(FindHandler<IDropHandler>(hit), [&](auto& h) { h.OnDrop(data_); });
    if (Component* dragged = dragTarget_.get())
      Send<IEndDragHandler>(FindHandler<IEndDragHandler>(dragged->gameObject()), [&](auto& h) { h.OnEndDrag(data_); });
  }
  data_.dragging = false;
  data_.pressed = nullptr;
  // Forgetting the targets keeps this press from leaking into the next one.
  releaseTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

}  // namespace engine
