/*
 * Answers the "UseObject" message by sending its text to the hint line; it keeps no state.
 */
#include "interaction/SupporterItem.h"

#include "interaction/PickupPlayer.h"

void SupporterItem::UseObject() { ShowPickupHint(messageToShow); }

engine::MessageTable SupporterItem::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&SupporterItem::UseObject>("UseObject")};
  return table;
}
