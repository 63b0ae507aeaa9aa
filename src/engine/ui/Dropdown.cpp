#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/ui/DropdownList.h"

namespace engine {

bool Dropdown::Set(int index) {
  const int last = static_cast<int>(options.size()) - 1;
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
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  const bool chosen = value_ >= 0 && value_ < static_cast<int>(options.size());
  caption->text = chosen ? options[static_cast<size_t>(value_)].text : std::string();
}

bool Dropdown::isExpanded() const {
  const GameObject* list = list_.get();
  return list && list->activeSelf();
}

void Dropdown::Show() {
  if (!IsInteractable() || options.empty()) return;
  const float rowHeight = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->screenRect().height : 0.0f;
  if (!list_) {
    GameObject* list = engine()->CreateGameObject(name() + " List", transform());
    list->AddComponent<RectTransform>();
    list->AddComponent<DropdownList>()->owner = this;
    list_ = list;
  }
  auto* rect = list_->GetComponent<RectTransform>();
  // Hangs below the control, as wide as it, one row per option.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 0.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->anchoredPosition = {0.0f, 0.0f};
  rect->sizeDelta = {0.0f, rowHeight * static_cast<float>(options.size())};
  list_->SetActive(true);
}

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
  if (!onControl && !listRect().Contains(pointer)) Hide();
}

void Dropdown::ChooseAt(Vector2 screenPoint) {
  const Rect area = listRect();
  const int rows = static_cast<int>(options.size());
  if (rows > 0 && area.height > 0.0f) {
    const float fromTop = (area.y + area.height) - screenPoint.y;
    setValue(Mathf::Clamp(static_cast<int>(fromTop / (area.height / static_cast<float>(rows))), 0, rows - 1));
  }
  Hide();
}

}  // namespace engine
