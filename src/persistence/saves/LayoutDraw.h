#pragma once
// The random draw of a level's layout: the locked rooms, where their keys lie
// and the keypad code all come from the game's random source as the level
// wakes. A full save keeps the source's state at that moment and the keys
// still lying in the level; loading sets the source back to that state before
// any part of the level draws, so the layout comes out as it was saved, then
// takes away the keys the player had already picked up (they come back in the
// inventory), puts moved keys where they were left and lays again the keys the
// layout never lays (dropped, hidden by her, the key of a lock-in).
//
// The level creates it first of all its components, so that its Awake comes
// before every draw.
#include <string>

#include "engine/core/Component.h"
#include "persistence/saves/SaveJson.h"

class SaveGameHandler;

class LayoutDraw : public engine::Component {
 public:
  /// The member of a full save that holds the draw.
  static constexpr const char* kEntry = "layoutDraw";

  void Awake() override;

  /// {"randomState": text, "keysInWorld": [{"keyId", "roomName", "position", "lying"} ...]}.
  saves::JsonObject Gather() const;
  /// After the level laid itself out: the keys as the save left them.
  void RestoreKeys(const saves::JsonObject& entry) const;

 private:
  void LayKeyAgain(const saves::JsonObject& saved) const;

  std::string randomState_;  // the source as the level woke
};
