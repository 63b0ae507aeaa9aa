#pragma once
// A list taller than its box: the children of this widget are laid out in a
// column from its top edge, and the column scrolls by the mouse wheel while the
// pointer is over the box, by a drag, and by itself to keep the selected child
// in sight when the selection moves to it. A child that does not lie wholly inside the box is not drawn and
// lets the pointer through, but stays reachable with the keys.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler {
 public:
  /// Pixels between two rows.
  float spacing = 4.0f;
  /// Pixels scrolled per wheel step.
  float scrollSensitivity = 40.0f;

  /// How far the column is scrolled down, in pixels (0: the first row at the top).
  float scrollOffset() const { return offset_; }
  void setScrollOffset(float offset);
  /// The most the column can scroll: its height beyond the box, or 0.
  float maxScrollOffset() const;

  void OnDrag(const PointerEventData& data) override;
  void LateUpdate() override;

 private:
  float ColumnHeight() const;
  void KeepSelectedInView();
  void LayOut();
  float offset_ = 0.0f;
  Ref<GameObject> lastSelected_;
};

}  // namespace engine
