#pragma once
// The floor tile under the player: every object tagged "Floor" carries one.
// The footsteps read it on every contact to know the player's room, locker and
// light set; the yandere reads it to know where the player is.
#include <string>

#include "interaction/InteractionRoles.h"
#include "yandere/markup/RoomTypes.h"

class AIRoom;
class AIInteractibleObject;

class CustomTag : public SurfaceTagRole {
 public:
  static constexpr const char* kFloorTag = "Floor";
  /// The starting area around the chair.
  static constexpr const char* kStartTag = "Start";
  /// Tiles she does not react to.
  static constexpr const char* kIgnoreTag = "Ignore";

  /// Free label; on hall tiles the hall's name.
  std::string Tag;
  AIFloor aiFloorType = AIFloor::Normal;
  TileFlag tileFlag = TileFlag::None;
  /// Room of a `Room` or `Locker` tile.
  engine::Ref<AIRoom> room;
  /// Room whose outside this tile is (window tiles).
  engine::Ref<AIRoom> outSideOfRoom;
  /// Locker of a `Locker` tile.
  engine::Ref<AIInteractibleObject> locker;
  /// CCTV channel that films this tile; -1 none.
  int cameraRecordTag = -1;
  /// Light set switched on when the player steps here; -1 none.
  int lightSetIndex = -1;

  /// Shots read the label as the surface's tag.
  const std::string& SurfaceTag() const override { return Tag; }
};
