/*
 * Keeps a choice among the options, mirrors it in the caption and opens a list to pick from. Show
 * creates the list object when there is none, then refills and places it at each opening. A click
 * on the list comes back through ChooseAt, which turns the height of the point into a row and
 * hands it to setValue. Set does the clamping and reports whether the index changed, so setValue
 * can notify listeners while SetValueWithoutNotify stays silent.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"

namespace engine {

bool Dropdown::Set(int index) {
  const int last = static_cast<int>(options.size()) - 1;
  // With three options an index of 7 becomes 2 and -1 becomes 0; with no options the result is 0.
  const int fitted = last < 0 ? 0 : Mathf::Clamp(index, 0, last);
  if (fitted == value_) return false;
  value_ = fitted;
  RefreshShownValue();
  return true;
}

void Dropdown::setValue(int index) {
  if (Set(index)) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) { Set(index); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options.push_back({text, nullptr});
  // The index stays as it was, so after filling an empty drop-down the first text added shows in
  // the caption.
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // The index is reset directly, so listeners are not told.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  // The options are public and can shrink behind value_; the caption is then blank instead of
  // reading past the end.
  const bool chosen = value_ >= 0 && value_ < static_cast<int>(options.size());
  caption->text = chosen ? options[static_cast<size_t>(value_)].text : std::string();
}

bool Dropdown::isExpanded() const {
  const GameObject* list = list_.get();
  return list && list->activeSelf();
}

Transform* Dropdown::TopCanvas() const {
  Transform* top = nullptr;
  for (Transform* t = transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) top = t;
  // Without a canvas above, the list hangs under the control itself.
  return top ? top : transform();
}

void Dropdown::Show() {
  const RectTransform* own = GetComponent<RectTransform>();
  if (!IsInteractable() || options.empty() || !own) return;
  // The open list lies over every later widget, so it is drawn, and takes the
  // pointer, after them: the last child of the topmost canvas.
  Transform* top = TopCanvas();
  // Closing only hides the list, so a later opening finds the same object and reuses it.
  if (!list_) {
    GameObject* list = engine()->CreateGameObject(name() + " List", top);
    list->AddComponent<RectTransform>();
    auto* image = list->AddComponent<DropdownList>();
    image->owner = this;
    // Alpha is forced to 1 so that a translucent control still gets an opaque list.
    if (const Graphic* face = targetGraphic.get()) image->color = Color{face->color.r, face->color.g, face->color.b, 1.0f};
    list_ = list;
  }
  // Repeated at each opening, since siblings added in the meantime would otherwise lie over the
  // list.
  list_->transform()->SetSiblingIndex(top->childCount() - 1);
  FillRows();
  const Rect control = own->screenRect();
  const RectTransform* area = top->gameObject()->GetComponent<RectTransform>();
  // The list is anchored to the parent's lower left corner, so the control's screen position is
  // made relative to that corner.
  const Vector2 origin = area ? area->screenRect().min() : Vector2{0.0f, 0.0f};
  auto* rect = list_->GetComponent<RectTransform>();
  // Hangs below the control, as wide as it, one row per option.
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  // The pivot is the list's top left corner, which lands on the control's bottom left one.
  rect->pivot = {0.0f, 1.0f};
  rect->anchoredPosition = control.min() - origin;
  rect->sizeDelta = {control.width, control.height * static_cast<float>(options.size())};
  list_->SetActive(true);
}

void Dropdown::FillRows() {
  Transform* list = list_->transform();
  while (list->childCount() > 0) {
    GameObject* old = list->GetChild(0)->gameObject();
    // The loop counts children, so each row is detached first and the loop does not depend on when
    // Destroy takes effect.
    old->transform()->SetParent(nullptr);
    engine()->Destroy(old);
  }
  // Show turns away an empty option list before this point, so the divisor is at least 1.
  const float share = 1.0f / static_cast<float>(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* row = engine()->CreateGameObject(options[i].text, list);
    auto* rect = row->AddComponent<RectTransform>();
    // Anchors count from the bottom: with four options row 0 spans 0.75 to 1 and row 3 spans 0 to
    // 0.25.
    rect->anchorMin = {0.0f, 1.0f - share * static_cast<float>(i + 1)};
    rect->anchorMax = {1.0f, 1.0f - share * static_cast<float>(i)};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* words = row->AddComponent<Text>();
    words->text = options[i].text;
    words->raycastTarget = false;  // the list under it takes the click
    words->alignment = TextAnchor::MiddleCenter;
    if (const Text* caption = captionText.get()) {
      words->font = caption->font;
      words->fontSize = caption->fontSize;
      words->color = caption->color;
    }
  }
}

void Dropdown::OnDisable() { Hide(); }

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) list->SetActive(false);
}

Rect Dropdown::listRect() const {
  const GameObject* list = list_.get();
  return list ? list->GetComponent<RectTransform>()->screenRect() : Rect{};
}

void Dropdown::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Dropdown::OnSubmit() {
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnMove(MoveDirection direction) {
  if (!isExpanded()) {
    Selectable::OnMove(direction);
  } else if (direction == MoveDirection::Up) {
    // Stepping past either end is clamped back to the same index, so listeners hear nothing.
    setValue(value_ - 1);
  } else if (direction == MoveDirection::Down) {
    setValue(value_ + 1);
  }
}

void Dropdown::Update() {
  if (!isExpanded() || !input().GetMouseButtonDown(0)) return;
  const Vector2 pointer = input().mousePosition();
  const RectTransform* own = GetComponent<RectTransform>();
  const bool onControl = own && own->screenRect().Contains(pointer);
  // A press on the control is left to the click that follows, which toggles the list; hiding it
  // here would make that click open it again.
  if (!onControl && !listRect().Contains(pointer)) Hide();
}

void Dropdown::ChooseAt(Vector2 screenPoint) {
  const Rect area = listRect();
  const int rows = static_cast<int>(options.size());
  if (rows > 0 && area.height > 0.0f) {
    // Rows run down while y runs up, so the distance is taken from the top edge. In a list 120
    // high with 4 rows, a point 70 below the top gives 70 / 30, cut to row 2. The clamp catches
    // the bottom edge, where 120 / 30 would give row 4.
    const float fromTop = (area.y + area.height) - screenPoint.y;
    setValue(Mathf::Clamp(static_cast<int>(fromTop / (area.height / static_cast<float>(rows))), 0, rows - 1));
  }
  Hide();
}

}  // namespace engine
