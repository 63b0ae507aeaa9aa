/*
 * Switches room lights by whole sets, beginning with a fixed set on Awake; a set number out of
 * range is logged and leaves the lights alone.
 */
#include "yandere/markup/AIRoomManager.h"

#include "engine/core/Log.h"
#include "yandere/markup/AIRoom.h"

void AIRoomManager::Awake() {
  instance = this;
  SwitchSets(kStartSet);
}

void AIRoomManager::SwitchSets(int setName) {
  // The first test keeps a request for -1 before any switch from passing as already current; it
  // reaches the error below instead.
  if (currentSetIndex >= 0 && currentSetIndex == setName) return;
  if (setName < 0 || setName >= static_cast<int>(roomsSets.size())) {
    engine::Log::Error(name() + ": AIRoomManager has no light set " + std::to_string(setName) + " (roomsSets holds " +
                       std::to_string(roomsSets.size()) + "); the lights stay as they are");
    return;
  }
  // All go dark first, so a room in both the old and the new set ends up lit.
  for (const auto& room : lightControlRooms) {
    if (room) room->AllowLights(false);
  }
  currentSetIndex = setName;
  for (int index : roomsSets[static_cast<size_t>(setName)].roomsIndexs) {
    if (index < 0 || index >= static_cast<int>(lightControlRooms.size()) || !lightControlRooms[static_cast<size_t>(index)]) {
      engine::Log::Error(name() + ": light set " + std::to_string(setName) + " names room index " +
                         std::to_string(index) + ", which lightControlRooms does not hold");
      continue;
    }
    lightControlRooms[static_cast<size_t>(index)]->AllowLights(true);
  }
}
