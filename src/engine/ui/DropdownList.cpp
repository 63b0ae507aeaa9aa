/*
 * Passes a click on the open list to its owner, which works out the row.
 */
#include "engine/ui/DropdownList.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownList::OnPointerClick(const PointerEventData& data) {
  if (Dropdown* dropdown = owner.get()) dropdown->ChooseAt(data.position);
}

}  // namespace engine
