#pragma once
// Shows one hand object at a time. The hand objects do their own drawing and
// hiding; the switcher only tells them by message:
//   "Select"               take it out (with its draw animation)
//   "Deselect"             put it away (with its hide animation)
//   "Disable"              hide it at once
//   "LoaderSetItemEnabled" be in hand already (restoring a saved game)
//   "WallHit" (bool)       a wall came closer than wallHitDistance in front of
//                          the switcher (true), or went away again (false)
// Indices are positions in ItemList; -1 means none.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/physics/Physics.h"

namespace kit {

namespace HandMessage {
inline constexpr std::string_view Select = "Select";
inline constexpr std::string_view Deselect = "Deselect";
inline constexpr std::string_view Disable = "Disable";
inline constexpr std::string_view LoaderSetItemEnabled = "LoaderSetItemEnabled";
inline constexpr std::string_view WallHit = "WallHit";
}  // namespace HandMessage

class ItemSwitcher : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ItemList;
  /// The hand object in hand, or -1.
  int currentItem = -1;
  /// The hand light the player chose to use, or -1.
  int currentLightObject = -1;
  /// The weapon the player last took out, or -1.
  int weaponItem = -1;
  /// World units in front of the switcher within which a wall stops the hand
  /// object poking through it; 0 switches the check off.
  float wallHitDistance = 0.6f;
  engine::LayerMask wallMask = engine::DefaultRaycastLayers;

  /// Takes out hand object `id`, putting the current one away first. On a
  /// ladder the choice waits until the ladder is left.
  void selectItem(int id);
  /// Puts the current hand object away (animated).
  void DeselectItems();
  /// Hides the current hand object at once (death, the item leaving the inventory).
  void DisableItems();
  /// Hand object `id` put itself away (a candle blown out or burnt down): it is
  /// no longer in hand, so the next selectItem takes it out again. No message.
  void ItemPutAway(int id);
  /// Ladder mode puts the hand object away while climbing and takes it out again after.
  void Ladder(bool climbing);
  bool ladderMode() const { return ladderMode_; }
  /// Restores hand object `id` as in hand, without its draw animation.
  void SelectItemAfterLoad(int id);

  /// The object at `id`, or null (and a log line naming the switcher) when there is none.
  engine::GameObject* ItemAt(int id) const;
  /// The position of `object` in ItemList, or -1.
  int IndexOf(const engine::GameObject* object) const;

  void Update() override;

 private:
  void Tell(int id, std::string_view message, const engine::MessageArg& arg = {}) const;
  void TakeOut(int id, std::string_view message);
  bool WallAhead() const;
  bool ladderMode_ = false;
  int itemBeforeLadder_ = -1;
  bool wallHit_ = false;  // what the hand object in hand was last told
};

}  // namespace kit
