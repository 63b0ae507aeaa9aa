#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
float BoxHeight(const ScrollRect& list) {
  const RectTransform* box = list.GetComponent<RectTransform>();
  return box ? box->screenRect().height : 0.0f;
}

/// The active children that take part in the column.
std::vector<RectTransform*> Rows(const ScrollRect& list) {
  std::vector<RectTransform*> rows;
  for (Transform* child : list.transform()->children()) {
    GameObject* go = child->gameObject();
    if (go->activeSelf() && !go->destroyRequested())
      if (auto* rect = go->GetComponent<RectTransform>()) rows.push_back(rect);
  }
  return rows;
}
}  // namespace

void ScrollRect::setScrollOffset(float offset) { offset_ = std::clamp(offset, 0.0f, maxScrollOffset()); }

float ScrollRect::ColumnHeight() const {
  const std::vector<RectTransform*> rows = Rows(*this);
  float height = 0.0f;
  for (const RectTransform* row : rows) height += row->sizeDelta.y;
  return rows.empty() ? 0.0f : height + spacing * static_cast<float>(rows.size() - 1);
}

float ScrollRect::maxScrollOffset() const { return std::max(0.0f, ColumnHeight() - BoxHeight(*this)); }

// Dragging the column up shows the rows below.
void ScrollRect::OnDrag(const PointerEventData& data) { setScrollOffset(offset_ + data.delta.y); }

void ScrollRect::LateUpdate() {
  const RectTransform* box = GetComponent<RectTransform>();
  if (!box) return;
  // The wheel turned away from the player scrolls back up the list.
  if (box->screenRect().Contains(input().mousePosition()))
    setScrollOffset(offset_ - input().GetAxis(Input::kScrollWheelAxis) * scrollSensitivity);
  KeepSelectedInView();
  setScrollOffset(offset_);  // rows removed since: the end of the list may have come up
  LayOut();
}

void ScrollRect::KeepSelectedInView() {
  const EventSystem* events = EventSystem::current(*engine());
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // Only a new selection pulls the list: a row pressed to start a drag must not hold it still.
  if (!selected || selected == lastSelected_.get()) return;
  lastSelected_ = selected;
  const float view = BoxHeight(*this);
  float top = 0.0f;
  for (const RectTransform* row : Rows(*this)) {
    const float height = row->sizeDelta.y;
    if (row->gameObject() == selected) {
      if (top < offset_) setScrollOffset(top);
      else if (top + height > offset_ + view) setScrollOffset(top + height - view);
      return;
    }
    top += height + spacing;
  }
}

void ScrollRect::LayOut() {
  const float view = BoxHeight(*this);
  float top = 0.0f;
  for (RectTransform* row : Rows(*this)) {
    const float height = row->sizeDelta.y;
    row->anchorMin = row->anchorMax = {0.5f, 1.0f};
    row->pivot = {0.5f, 1.0f};
    row->anchoredPosition = {0.0f, offset_ - top};
    // Half a row hanging over the box's edge would lie on the buttons around it.
    const bool inView = top >= offset_ - 0.5f && top + height <= offset_ + view + 0.5f;
    auto* group = row->GetComponent<CanvasGroup>();
    if (!group) group = row->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = inView ? 1.0f : 0.0f;
    group->blocksRaycasts = inView;
    top += height + spacing;
  }
}

}  // namespace engine
