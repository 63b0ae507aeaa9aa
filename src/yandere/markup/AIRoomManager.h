#pragma once
// Owns the rooms and switches whole sets of room lights as the player moves:
// stepping onto a tile with a light set lights the rooms around it and puts
// out the rest.
#include <vector>

#include "engine/core/Component.h"

class AIRoom;

/// Indices into `AIRoomManager::lightControlRooms` of the rooms lit together.
struct RoomSet {
  std::vector<int> roomsIndexs;
};

class AIRoomManager : public engine::Component {
 public:
  /// The light set switched on when the level starts (the staff room's).
  static constexpr int kStartSet = 12;

  static inline engine::Ref<AIRoomManager> instance;

  std::vector<engine::Ref<AIRoom>> rooms;
  /// Rooms whose lights follow the light sets.
  std::vector<engine::Ref<AIRoom>> lightControlRooms;
  std::vector<RoomSet> roomsSets;
  /// -1 until a set is switched.
  int currentSetIndex = -1;

  void Awake() override;
  /// Lights only the rooms of set `setName`; nothing happens when it is already current.
  void SwitchSets(int setName);
};
