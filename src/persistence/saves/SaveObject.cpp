/*
 * Turns the state of one scene object into a JSON entry and puts such an entry back. Saving fills
 * the entry by save type, then adds the marked fields and the examined flag; loading takes the
 * same steps in the same order, so a case changed in WriteType needs the same change in ReadType.
 * The marked fields are collected in Awake, which has to run before either direction. When a
 * Rigidbody, keypad, lamp or dynamic object that the type needs is missing, saving drops the whole
 * entry, while loading skips only that part.
 */
#include "persistence/saves/SaveObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/DynamicObject.h"
#include "interaction/InventoryItem.h"
#include "kit/SaveHelper.h"
#include "persistence/saves/SaveRoles.h"

using saves::JsonObject;
using saves::Restore;

namespace {

namespace Key {
// These names are the saved format, shared by the writing and the reading side. Renaming one makes
// the value in existing saves count as missing.
constexpr const char* ObjectEnabled = "objectEnabled";
constexpr const char* Position = "position";
constexpr const char* EulerAngles = "eulerAngles";
constexpr const char* Kinematic = "rb_kinematic";
constexpr const char* UseGravity = "rb_useGravity";
constexpr const char* Mass = "rb_mass";
constexpr const char* Drag = "rb_drag";
constexpr const char* AngularDrag = "rb_angDrag";
constexpr const char* FreezeRotation = "rb_freezeRot";
constexpr const char* Velocity = "rb_velocity";
constexpr const char* RotateValue = "rotateValue";
constexpr const char* IsInvoked = "isInvoked";
constexpr const char* AccessGranted = "accessGranted";
constexpr const char* IsOn = "isOn";
constexpr const char* IsExamined = "isExamined";
// Taken from the header because an object that is gone cannot write this member itself;
// GetObjectData never does.
constexpr const char* Destroyed = SaveObject::kDestroyed;
}  // namespace Key

using Corvane::JsonManager::JsonFloat;

// Searches by dynamic_cast, so a component is found by the role it implements, whatever its class.
// The first match in component order wins, and null means there is none.
template <class Role>
Role* RoleOn(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* role = dynamic_cast<Role*>(component.get())) return role;
  }
  return nullptr;
}

/// The object's look: its own mesh renderer, else the model it carries below it (a pickup's box holds its model so).
engine::MeshRenderer* Look(const engine::GameObject& object) {
  if (auto* own = object.GetComponent<engine::MeshRenderer>()) return own;
  return object.GetComponentInChildren<engine::MeshRenderer>(true);
}

/// A model below is shown only while its object is active too: a taken pickup deactivates its children.
bool RendererEnabled(const engine::GameObject& object) {
  // An object without any renderer counts as enabled, so a load does not run DisableOnLoad on it.
  // An enabled renderer on an inactive child gives false, and a load then hides the object.
  const engine::MeshRenderer* look = Look(object);
  return !look || (look->enabled() && look->gameObject()->activeInHierarchy());
}

}  // namespace

// Builds the table of marked fields once. Objects that save no marked fields keep saveablePairs as
// it is, and components with an empty table are left out.
void SaveObject::Awake() {
  if (!SavesMarkedFields()) return;
  for (const auto& component : gameObject()->components()) {
    auto* marked = dynamic_cast<SaveableFields*>(component.get());
    if (!marked) continue;
    std::vector<SaveableField> fields = marked->SaveableFieldTable();
    // The component is stored beside its fields so that writing and reading can pass over one that
    // no longer exists.
    if (!fields.empty()) saveablePairs.emplace_back(component.get(), std::move(fields));
  }
}

// Gives both names: the first finds the object in the scene, the second finds its entry in the
// save.
std::string SaveObject::Owner() const { return "saved object " + name() + " (\"" + uniqueName + "\")"; }

// One flag covers all reasons: after the first line, a different problem on the same object is no
// longer logged.
void SaveObject::WarnOnce(const std::string& why) const {
  if (warned_) return;
  warned_ = true;
  engine::Log::Error("SaveObject on " + name() + ": " + why);
}

DynamicObject* SaveObject::Dynamic() const {
  auto* dynamic = GetComponent<DynamicObject>();
  if (!dynamic) WarnOnce("its save type needs a DynamicObject on the object; its entry is left out");
  return dynamic;
}

JsonObject SaveObject::GetObjectData() {
  JsonObject entry = JsonObject::object();
  // WriteType can fail with the entry half filled, as when position and angles are written before
  // the Rigidbody turns out to be missing. An empty object is returned so that no partial entry
  // reaches the save.
  if (!WriteType(entry)) return JsonObject::object();
  // Has to follow WriteType, because cases such as Door and Drawer assign the whole entry and
  // would wipe fields written earlier.
  if (SavesMarkedFields()) WriteMarkedFields(entry);
  if (const auto* examinable = RoleOn<ExaminableSaveRole>(*gameObject())) entry[Key::IsExamined] = examinable->IsExamined();
  // A type that writes nothing, without marked fields or an examined flag, ends here, so the save
  // gets no empty entry under its name.
  if (entry.empty()) return JsonObject::object();
  JsonObject data = JsonObject::object();
  data[uniqueName] = std::move(entry);
  return data;
}

// True with an empty entry means the type has nothing of its own to write, and the marked fields
// and examined flag still follow. False drops those as well.
bool SaveObject::WriteType(JsonObject& entry) {
  engine::Transform* t = transform();
  switch (saveType) {
    case SaveType::Transform:
    case SaveType::TransformRigidbody: {
      entry[Key::ObjectEnabled] = RendererEnabled(*gameObject());
      entry[Key::Position] = t->position();
      entry[Key::EulerAngles] = t->eulerAngles();
      // The plain Transform type shares the three members above and stops before the body.
      if (saveType == SaveType::Transform) return true;
      const auto* body = GetComponent<engine::Rigidbody>();
      if (!body) {
        WarnOnce("its save type needs a Rigidbody on the object; its entry is left out");
        return false;
      }
      entry[Key::Kinematic] = body->isKinematic();
      entry[Key::UseGravity] = body->useGravity();
      entry[Key::Mass] = JsonFloat(body->mass());
      entry[Key::Drag] = JsonFloat(body->drag());
      entry[Key::AngularDrag] = JsonFloat(body->angularDrag());
      entry[Key::FreezeRotation] = body->freezeRotation();
      entry[Key::Velocity] = body->velocity();
      return true;
    }
    case SaveType::Position: entry[Key::Position] = t->position(); return true;
    case SaveType::Rotation: entry[Key::EulerAngles] = t->eulerAngles(); return true;
    case SaveType::RendererActive: entry[Key::ObjectEnabled] = RendererEnabled(*gameObject()); return true;
    case SaveType::ObjectActive: entry[Key::ObjectEnabled] = gameObject()->activeSelf(); return true;
    case SaveType::Door: {
      const DynamicObject* door = Dynamic();
      if (door) entry = DoorData(*door);
      return door != nullptr;
    }
    case SaveType::Drawer: entry = DrawerData(); return true;
    // The entry has two shapes: without a door the lever's members lie directly in it, with a door
    // they sit under leverData beside doorData. ReadType picks the shape by hasDoor too, so
    // changing that flag on an object makes its older entries unreadable.
    case SaveType::Lever: {
      const DynamicObject* lever = Dynamic();
      if (!lever) return false;
      if (!hasDoor) {
        entry = LeverData(*lever);
        return true;
      }
      if (!dynamicObject) {
        WarnOnce(std::string(kNoLeverDoor) + name() + "; its entry is left out");
        return false;
      }
      entry["leverData"] = LeverData(*lever);
      entry["doorData"] = DoorData(*dynamicObject);
      return true;
    }
    case SaveType::Valve: {
      const DynamicObject* valve = Dynamic();
      if (valve) entry[Key::RotateValue] = JsonFloat(valve->rotateValue);
      return valve != nullptr;
    }
    case SaveType::MovableInteract: {
      const DynamicObject* part = Dynamic();
      if (part) entry[Key::IsInvoked] = part->isInvoked;
      return part != nullptr;
    }
    case SaveType::Keypad: {
      const auto* keypad = RoleOn<KeypadSaveRole>(*gameObject());
      if (!keypad) WarnOnce("its save type needs a keypad on the object; its entry is left out");
      else entry[Key::AccessGranted] = keypad->AccessGranted();
      return keypad != nullptr;
    }
    case SaveType::Light: {
      const auto* lamp = RoleOn<LampSaveRole>(*gameObject());
      if (!lamp) WarnOnce("its save type needs a lamp on the object; its entry is left out");
      else entry[Key::IsOn] = lamp->IsLampOn();
      return lamp != nullptr;
    }
    // A missing helper is not reported and is no failure: the entry stays empty and can still
    // receive marked fields.
    case SaveType::SaveHelper: {
      if (auto* helper = GetComponent<kit::SaveHelper>()) entry = JsonObject::parse(helper->GatherValues().dump());
      return true;
    }
    // AttributeSave gets its content from WriteMarkedFields afterwards; NPC gets marked fields
    // only when includeAttribute is set.
    case SaveType::NPC:
    case SaveType::AttributeSave: return true;
  }
  return true;
}

void SaveObject::SetObjectData(const JsonObject& objectToken) {
  if (!objectToken.is_object() || objectToken.empty()) return;
  // Checked first, so nothing is restored on an object about to go. Only a JSON true counts; false
  // or the number 1 leaves the object in place and the restore goes on.
  if (const auto gone = objectToken.find(Key::Destroyed); gone != objectToken.end() && *gone == true) {
    engine()->Destroy(gameObject());
    return;
  }
  ReadType(objectToken);
  if (SavesMarkedFields()) ReadMarkedFields(objectToken);
  if (auto* examinable = RoleOn<ExaminableSaveRole>(*gameObject())) {
    bool examined = false;
    // A saved false is passed on as well, so the load sets the flag in both directions.
    if (Restore(objectToken, Key::IsExamined, Owner(), examined)) examinable->SetExamined(examined);
  }
}

// Each value is read by itself: a missing or unreadable one is logged and the rest of the entry is
// still applied.
void SaveObject::ReadType(const JsonObject& entry) {
  engine::Transform* t = transform();
  const std::string owner = Owner();
  switch (saveType) {
    case SaveType::Transform:
    case SaveType::TransformRigidbody: {
      bool enabled = true;
      // Works one way only: a saved true does not switch on an object the level starts hidden.
      if (Restore(entry, Key::ObjectEnabled, owner, enabled) && !enabled) DisableOnLoad();
      if (auto at = saves::Member<engine::Vector3>(entry, Key::Position, owner)) t->setPosition(*at);
      if (auto angles = saves::Member<engine::Vector3>(entry, Key::EulerAngles, owner)) t->setEulerAngles(*angles);
      if (saveType == SaveType::Transform) return;
      auto* body = GetComponent<engine::Rigidbody>();
      if (!body) return WarnOnce("its save type needs a Rigidbody on the object; its body is not restored");
      bool flag = false;
      float number = 0.0f;
      // `flag` and `number` are reused, and Restore leaves them untouched when a member is
      // missing. Each setter must stay behind its own check: after a kinematic value of true, a
      // missing rb_useGravity would otherwise switch gravity on with the leftover true.
      if (Restore(entry, Key::Kinematic, owner, flag)) body->setIsKinematic(flag);
      if (Restore(entry, Key::UseGravity, owner, flag)) body->setUseGravity(flag);
      if (Restore(entry, Key::Mass, owner, number)) body->setMass(number);
      if (Restore(entry, Key::Drag, owner, number)) body->setDrag(number);
      if (Restore(entry, Key::AngularDrag, owner, number)) body->setAngularDrag(number);
      if (Restore(entry, Key::FreezeRotation, owner, flag)) body->setFreezeRotation(flag);
      if (auto velocity = saves::Member<engine::Vector3>(entry, Key::Velocity, owner)) body->setVelocity(*velocity);
      return;
    }
    case SaveType::Position:
      if (auto at = saves::Member<engine::Vector3>(entry, Key::Position, owner)) t->setPosition(*at);
      return;
    case SaveType::Rotation:
      if (auto angles = saves::Member<engine::Vector3>(entry, Key::EulerAngles, owner)) t->setEulerAngles(*angles);
      return;
    case SaveType::RendererActive: {
      bool enabled = true;
      if (Restore(entry, Key::ObjectEnabled, owner, enabled) && !enabled) DisableOnLoad();
      return;
    }
    case SaveType::ObjectActive: {
      bool active = true;
      // Unlike RendererActive, this sets the state both ways, so an object that starts inactive
      // can be activated by the save.
      if (Restore(entry, Key::ObjectEnabled, owner, active)) gameObject()->SetActive(active);
      return;
    }
    case SaveType::Door:
      if (DynamicObject* door = Dynamic()) SetDoorData(*door, entry);
      return;
    case SaveType::Drawer: SetDrawerData(entry); return;
    case SaveType::Lever: {
      DynamicObject* lever = Dynamic();
      if (!lever) return;
      if (!hasDoor) return SetLeverData(*lever, entry);
      if (!dynamicObject) return WarnOnce(std::string(kNoLeverDoor) + name() + "; its entry is not restored");
      // The two parts are independent: when one is missing from the entry, the other is still
      // restored.
      if (auto door = saves::Member<JsonObject>(entry, "doorData", owner)) SetDoorData(*dynamicObject, *door);
      if (auto data = saves::Member<JsonObject>(entry, "leverData", owner)) SetLeverData(*lever, *data);
      return;
    }
    case SaveType::Valve:
      if (DynamicObject* valve = Dynamic()) {
        // Writes straight into the valve's field, which keeps its value when the member is
        // missing; loadDisabled is set in either case.
        Restore(entry, Key::RotateValue, owner, valve->rotateValue);
        valve->loadDisabled = disableLoad;
      }
      return;
    case SaveType::MovableInteract:
      if (DynamicObject* part = Dynamic()) Restore(entry, Key::IsInvoked, owner, part->isInvoked);
      return;
    case SaveType::Keypad: {
      auto* keypad = RoleOn<KeypadSaveRole>(*gameObject());
      bool granted = false;
      if (!keypad) return WarnOnce("its save type needs a keypad on the object; its entry is not restored");
      // SetAccessGranted takes no value and can only grant, so a saved false leaves the keypad as
      // the level made it.
      if (Restore(entry, Key::AccessGranted, owner, granted) && granted) keypad->SetAccessGranted();
      return;
    }
    case SaveType::Light: {
      auto* lamp = RoleOn<LampSaveRole>(*gameObject());
      bool on = false;
      if (!lamp) return WarnOnce("its save type needs a lamp on the object; its entry is not restored");
      if (!Restore(entry, Key::IsOn, owner, on)) return;
      // OnLoad is given no state, so the lamp has to be set before the call. Without a readable
      // isOn neither call is made.
      lamp->SetLampOn(on);
      lamp->OnLoad();
      return;
    }
    case SaveType::SaveHelper:
      // The helper receives the whole entry, including the marked fields and the examined flag
      // that GetObjectData may have added to it.
      if (auto* helper = GetComponent<kit::SaveHelper>()) helper->LoadValues(nlohmann::json::parse(entry.dump()));
      return;
    case SaveType::NPC:
    case SaveType::AttributeSave: return;
  }
}

void SaveObject::WriteMarkedFields(JsonObject& entry) const {
  for (const BasePair& pair : saveablePairs) {
    if (!pair.Instance) continue;
    for (const SaveableField& field : pair.FieldData) {
      // The check also catches a marked field named like a member the save type wrote, for example
      // "position" on a Transform object; the value already in the entry stays.
      if (entry.contains(field.name)) {
        WarnOnce("two of its components mark a field \"" + field.name + "\"; the second is not saved");
        continue;
      }
      entry[field.name] = field.Write();
    }
  }
}

void SaveObject::ReadMarkedFields(const JsonObject& entry) const {
  for (const BasePair& pair : saveablePairs) {
    if (!pair.Instance) continue;
    for (const SaveableField& field : pair.FieldData) {
      // Fields are looked up by name, so the order of components or fields may differ from the one
      // at saving.
      const auto member = entry.find(field.name);
      if (member == entry.end()) {
        engine::Log::Warning("Saved game: " + Owner() + " has no marked field \"" + field.name + "\"; it keeps its value");
      } else if (!field.Read(*member)) {
        engine::Log::Warning("Saved game: " + Owner() + "'s marked field \"" + field.name + "\" holds " +
                             member->dump() + ", which does not convert; it keeps its value");
      }
    }
  }
}

// An InventoryItem takes over the hiding entirely. Otherwise the object stays active and loses
// only its look and its collider; the look may belong to a child, while the collider is looked up
// on the object itself.
void SaveObject::DisableOnLoad() const {
  if (auto* item = GetComponent<InventoryItem>()) return item->DisableObject(false);
  if (auto* look = Look(*gameObject())) look->setEnabled(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
}
