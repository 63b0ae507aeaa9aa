#pragma once
// Marks a scene object whose state a full save keeps. Its save type says which
// values go into its entry, written under its unique name; the same entry
// restores them when the saved game is loaded. Doors and lockers of the school
// swing a child by clip, so a door saved open is posed from the last frame of
// its opening clip, silently and without its events.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "persistence/saves/SaveType.h"
#include "persistence/saves/SaveableField.h"
#include "persistence/saves/SaveJson.h"

class DynamicObject;

class SaveObject : public engine::Component {
 public:
  static constexpr const char* kNoLeverDoor = "Please assign DynamicObject with Door type in ";
  /// The entry of an object gone since the level started (a first-aid kit used up): a load takes it away too.
  static constexpr const char* kDestroyed = "destroyed";

  SaveType saveType = SaveType::Transform;
  std::string uniqueName;
  /// Also save the marked fields (as AttributeSave does).
  bool includeAttribute = false;
  /// Copied into the lever's or valve's loadDisabled flag on load.
  bool disableLoad = false;
  /// Lever: a door is coupled to it.
  bool hasDoor = false;
  engine::Ref<DynamicObject> dynamicObject;
  std::vector<BasePair> saveablePairs;

  void Awake() override;

  /// {uniqueName: entry}; empty when there is nothing to save.
  saves::JsonObject GetObjectData();
  /// Restores the entry; members that are missing or of another kind are skipped with a line.
  void SetObjectData(const saves::JsonObject& objectToken);

 private:
  bool SavesMarkedFields() const { return includeAttribute || saveType == SaveType::AttributeSave; }
  /// The entry's own members by save type; false when the object lacks what its type needs.
  bool WriteType(saves::JsonObject& entry);
  void ReadType(const saves::JsonObject& entry);
  void WriteMarkedFields(saves::JsonObject& entry) const;
  void ReadMarkedFields(const saves::JsonObject& entry) const;
  // SaveObjectDynamic.cpp: doors, drawers, levers, valves and movable parts.
  static saves::JsonObject DoorData(const DynamicObject& door);
  void SetDoorData(DynamicObject& door, const saves::JsonObject& data) const;
  static saves::JsonObject LeverData(const DynamicObject& lever);
  void SetLeverData(DynamicObject& lever, const saves::JsonObject& data) const;
  saves::JsonObject DrawerData() const;
  void SetDrawerData(const saves::JsonObject& data) const;
  /// The object's dynamic object, or null with a line once per object.
  DynamicObject* Dynamic() const;
  /// An object saved as disabled: an inventory item hides as a pickup does, anything else loses its renderer and collider.
  void DisableOnLoad() const;
  std::string Owner() const;
  /// Says `why` once for this object: the save that wants the entry runs again and again.
  void WarnOnce(const std::string& why) const;
  mutable bool warned_ = false;
};
