/*
 * Tracks which hand object is out and turns each change into messages sent through Tell.
 * Selecting, deselecting and loading all update currentItem, which Update then uses to report
 * walls to that object alone. While ladderMode_ is set, choices are parked in itemBeforeLadder_
 * and replayed when the ladder is left.
 */
#include "kit/ItemSwitcher.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace kit {

using engine::GameObject;

GameObject* ItemSwitcher::ItemAt(int id) const {
  GameObject* item = id >= 0 && id < static_cast<int>(ItemList.size()) ? ItemList[static_cast<size_t>(id)].get() : nullptr;
  if (!item) engine::Log::Error("ItemSwitcher on '" + name() + "': no hand object at ItemList[" + std::to_string(id) + "]");
  return item;
}

int ItemSwitcher::IndexOf(const GameObject* object) const {
  for (size_t i = 0; i < ItemList.size(); ++i) {
    if (object && ItemList[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

void ItemSwitcher::Tell(int id, std::string_view message, const engine::MessageArg& arg) const {
  if (GameObject* item = ItemAt(id))
    engine()->SendMessage(item, message, arg, engine::SendMessageOptions::DontRequireReceiver);
}

void ItemSwitcher::TakeOut(int id, std::string_view message) {
  currentItem = id;
  wallHit_ = false;  // a new item in hand starts clear of walls until the next check
  Tell(id, message);
}

bool ItemSwitcher::WallAhead() const {
  if (wallHitDistance <= 0.0f) return false;
  // The switcher sits inside the player's own body, which is no wall.
  const engine::Transform* player = transform()->root();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(*engine(), {transform()->position(), transform()->forward()}, wallHitDistance,
                                   wallMask, engine::QueryTriggerInteraction::Ignore)) {
    if (!hit.transform()->IsChildOf(player)) return true;
  }
  return false;
}

void ItemSwitcher::Update() {
  if (currentItem == -1) return;
  const bool wall = WallAhead();
  // Only a change is sent, so the hand object gets one message when a wall comes near and one when
  // it is gone.
  if (wall == wallHit_) return;
  wallHit_ = wall;
  Tell(currentItem, HandMessage::WallHit, wall);
}

void ItemSwitcher::selectItem(int id) {
  if (!ItemAt(id)) return;
  // Nothing is drawn on the ladder; the last valid choice replaces whatever was remembered.
  if (ladderMode_) {
    itemBeforeLadder_ = id;
    return;
  }
  if (id == currentItem) return;
  if (currentItem != -1) Tell(currentItem, HandMessage::Deselect);
  TakeOut(id, HandMessage::Select);
}

void ItemSwitcher::DeselectItems() {
  if (currentItem == -1) return;
  Tell(currentItem, HandMessage::Deselect);
  currentItem = -1;
}

void ItemSwitcher::DisableItems() {
  // Forgetting the parked item too keeps it from coming back out when the ladder is left.
  itemBeforeLadder_ = -1;
  if (currentItem == -1) return;
  Tell(currentItem, HandMessage::Disable);
  currentItem = -1;
}

void ItemSwitcher::ItemPutAway(int id) {
  // A late report from an object that is no longer current must not clear its successor.
  if (id != -1 && id == currentItem) currentItem = -1;
}

void ItemSwitcher::Ladder(bool climbing) {
  if (climbing == ladderMode_) return;
  if (climbing) {
    // Remember the item before DeselectItems resets currentItem to -1.
    itemBeforeLadder_ = currentItem;
    DeselectItems();
    ladderMode_ = true;
    return;
  }
  // Ladder mode must end before selectItem runs, or the item would only be parked again.
  ladderMode_ = false;
  const int restore = itemBeforeLadder_;
  itemBeforeLadder_ = -1;
  if (restore != -1) selectItem(restore);
}

void ItemSwitcher::SelectItemAfterLoad(int id) {
  if (!ItemAt(id)) return;
  if (currentItem != -1 && currentItem != id) Tell(currentItem, HandMessage::Disable);
  TakeOut(id, HandMessage::LoaderSetItemEnabled);
}

}  // namespace kit
