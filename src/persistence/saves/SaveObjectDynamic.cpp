// The entries of doors, drawers and levers.
#include "engine/anim/Animation.h"
#include "interaction/DynamicObject.h"
#include "persistence/saves/SaveObject.h"

using Corvane::JsonManager::JsonFloat;
using saves::JsonObject;
using saves::Restore;

namespace {

// Child 3 of the group is saved as "drawer_3". DrawerData and SetDrawerData both build the names
// from this prefix, so changing it leaves the members of existing saves unfound.
constexpr const char* kDrawerPrefix = "drawer_";

// Objects of the level that swing a child by clip stand open at the last frame
// of their opening clip. Posed, not played: a restored door makes no sound,
// fires no event and calls nobody.
void PoseOpened(DynamicObject& object) {
  // An object that opens in another way, has no Animation or names no clip is left untouched, so
  // callers need only check their own open flag.
  if (object.interactType != Type_Interact::Animation || !object.m_Animation || object.useAnim.empty()) return;
  object.m_Animation->Sample(object.useAnim, 1.0f);
}

// Shared by doors, levers and drawers. The number goes into a local first, so one out of range
// never reaches ParseUseType.
void RestoreUse(const JsonObject& data, const std::string& owner, DynamicObject& object) {
  int32_t useType = 0;
  if (Restore(data, "useType", owner, useType)) {
    // Jammed serves as the upper bound: -1 or anything above Jammed is logged and dropped. A use
    // type added after Jammed would be refused until this bound moves with it.
    if (useType < 0 || useType > static_cast<int32_t>(Type_Use::Jammed)) {
      engine::Log::Warning("Saved game: " + owner + "'s useType " + std::to_string(useType) +
                           " is no use type; it keeps its value");
    } else {
      object.ParseUseType(useType);
    }
  }
}

}  // namespace

JsonObject SaveObject::DoorData(const DynamicObject& door) {
  return JsonObject{{"useType", static_cast<int32_t>(door.useType)},
                    {"angle", JsonFloat(door.Angle)},
                    {"isOpen", door.isOpened},
                    {"isLocked", door.isLocked}};
}

void SaveObject::SetDoorData(DynamicObject& door, const JsonObject& data) const {
  const std::string owner = Owner();
  // Only the turn about y comes from the save; x and z are put back as just read. DoorData writes
  // door.Angle, not the transform's rotation, so both are set here to keep them in agreement.
  if (auto angle = saves::Member<float>(data, "angle", owner)) {
    engine::Transform* t = door.transform();
    const engine::Vector3 current = t->eulerAngles();
    t->setEulerAngles({current.x, *angle, current.z});
    door.Angle = *angle;
  }
  RestoreUse(data, owner, door);
  Restore(data, "isOpen", owner, door.isOpened);
  Restore(data, "isLocked", owner, door.isLocked);
  // Comes after the flag is restored, because the pose goes by isOpened as it now stands.
  if (door.isOpened) PoseOpened(door);
}

// Local angles are used here, where a door uses its world ones. reverseMove picks the axis and is
// not itself saved, so SetLeverData must find it set the same way to put the angle back on the
// same axis.
JsonObject SaveObject::LeverData(const DynamicObject& lever) {
  const engine::Vector3 local = lever.transform()->localEulerAngles();
  return JsonObject{{"useType", static_cast<int32_t>(lever.useType)},
                    {"leverAngle", JsonFloat(lever.reverseMove ? local.x : local.y)},
                    {"isUp", lever.isUp},
                    {"isHolding", lever.isHolding},
                    {"hold", lever.Hold}};
}

void SaveObject::SetLeverData(DynamicObject& lever, const JsonObject& data) const {
  const std::string owner = Owner();
  RestoreUse(data, owner, lever);
  if (auto angle = saves::Member<float>(data, "leverAngle", owner)) {
    engine::Transform* t = lever.transform();
    const engine::Vector3 local = t->localEulerAngles();
    // A lever that moves the other way turns about its x axis, where its angle was read.
    t->setLocalEulerAngles(lever.reverseMove ? engine::Vector3{*angle, local.y, local.z}
                                             : engine::Vector3{local.x, *angle, local.z});
  }
  Restore(data, "isUp", owner, lever.isUp);
  Restore(data, "isHolding", owner, lever.isHolding);
  Restore(data, "hold", owner, lever.Hold);
  // Taken from this save object's own setting, not from the entry.
  lever.loadDisabled = disableLoad;
  if (lever.isUp) PoseOpened(lever);
}

// The name carries the child's index among all children, and children without a DynamicObject are
// skipped but still counted: with a plain child in the middle of three, the entry holds "drawer_0"
// and "drawer_2". Reordering the children in the level therefore hands saved values to other
// drawers.
JsonObject SaveObject::DrawerData() const {
  JsonObject entry = JsonObject::object();
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    const auto* drawer = children[i]->gameObject()->GetComponent<DynamicObject>();
    if (!drawer) continue;
    const engine::Vector3 at = children[i]->position();
    // Two numbers hold the world spot on the floor plane: (2, 0.8, -3) is saved as x 2 and y -3.
    entry[kDrawerPrefix + std::to_string(i)] = JsonObject{{"position", engine::Vector2{at.x, at.z}},
                                                          {"useType", static_cast<int32_t>(drawer->useType)},
                                                          {"isOpen", drawer->isOpened},
                                                          {"isLocked", drawer->isLocked}};
  }
  return entry;
}

void SaveObject::SetDrawerData(const JsonObject& data) const {
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto* drawer = children[i]->gameObject()->GetComponent<DynamicObject>();
    if (!drawer) continue;
    const std::string owner = Owner() + "'s " + kDrawerPrefix + std::to_string(i);
    auto entry = saves::Member<JsonObject>(data, kDrawerPrefix + std::to_string(i), Owner());
    // A drawer without a readable entry stays as the level has it, and the loop goes on to the
    // next.
    if (!entry) continue;
    // Must run before the position is set, since sampling the clip may move the drawer. Unlike a
    // door, a drawer is posed only when the entry itself supplied "isOpen".
    if (Restore(*entry, "isOpen", owner, drawer->isOpened) && drawer->isOpened) PoseOpened(*drawer);
    // The saved spot wins over the clip's: "y" holds the world z, the height stays as the level has it.
    if (auto at = saves::Member<engine::Vector2>(*entry, "position", owner)) {
      const engine::Vector3 now = children[i]->position();
      children[i]->setPosition({at->x, now.y, at->y});
    }
    RestoreUse(*entry, owner, *drawer);
    Restore(*entry, "isLocked", owner, drawer->isLocked);
  }
}
