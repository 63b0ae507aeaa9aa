#pragma once
// The open list of a drop-down, hanging below it; a click on a row chooses
// that option.
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Dropdown;

/// Made by the drop-down when first shown.
class DropdownList : public Image, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
