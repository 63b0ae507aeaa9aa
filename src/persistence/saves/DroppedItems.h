#pragma once
// The items the player dropped from the inventory are made during play, so no
// saved object marks them: a full save lists those still lying (item, amount,
// where), and loading lays them there again. Without it a dropped item would be
// neither in the inventory nor in the level after a load. Keys are the
// layout's (LayoutDraw); the pickups the level laid itself, present before the
// first frame, are never counted as dropped.
//
// The level creates it after its pickups and keys are laid and before the save
// handler, so that it is heard when the handler's restore runs.
#include <vector>

#include "engine/core/Component.h"
#include "persistence/saves/SaveJson.h"

class InventoryItem;

class DroppedItems : public engine::Component {
 public:
  /// The member of a full save that holds them.
  static constexpr const char* kEntry = "droppedItems";

  void Start() override;

  /// [{"itemID", "amount", "position"} ...].
  saves::JsonObject Gather() const;
  void LayAgain(const saves::JsonObject& saved) const;

 private:
  bool LiesDropped(const InventoryItem& pickup) const;

  std::vector<engine::Ref<InventoryItem>> levelPickups_;
};
