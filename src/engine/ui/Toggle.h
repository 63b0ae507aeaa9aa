#pragma once
// An on/off switch. A click or a submit key flips it (a toggle of a group that forbids
// switching off stays on); onValueChanged hears every change.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<bool> onValueChanged;
  /// The mark drawn while on (the graphic is enabled with the value).
  Ref<Graphic> graphic;
  /// A group lets at most one of its toggles be on.
  Ref<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override { Flip(); }
  void OnSubmit() override { Flip(); }

 private:
  void Flip();
  bool Set(bool on);
  bool isOn_ = false;
};

}  // namespace engine
