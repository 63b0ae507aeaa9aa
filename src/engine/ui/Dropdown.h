#pragma once
// A choice among text options. A click opens the list of options below the
// control, over everything else; a click on an entry chooses it and closes the list; a click on the
// control again, or anywhere else, closes it unchanged. With the keys: submit
// opens it, up and down step through the options while it is open, submit or
// cancel closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<const Sprite> image;
  };

  UIEvent<int> onValueChanged;
  std::vector<OptionData> options;
  /// Shows the chosen option's text.
  Ref<Text> captionText;

  int value() const { return value_; }
  /// Clamped to the options; listeners hear a change.
  void setValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  /// Puts the chosen option's text into the caption.
  void RefreshShownValue();

  bool isExpanded() const;
  void Show();
  void Hide();
  /// The open list's rectangle on screen; entry 0 is the top row.
  Rect listRect() const;

  void OnPointerClick(const PointerEventData& data) override;
  void OnSubmit() override;
  void OnCancel() override { Hide(); }
  bool WantsCancel() const override { return isExpanded(); }
  void OnMove(MoveDirection direction) override;
  void Update() override;
  /// A hidden page takes its open list with it.
  void OnDisable() override;

 private:
  Transform* TopCanvas() const;
  void FillRows();
  friend class DropdownList;
  bool Set(int index);
  void ChooseAt(Vector2 screenPoint);
  Ref<GameObject> list_;
  int value_ = 0;
};

}  // namespace engine
