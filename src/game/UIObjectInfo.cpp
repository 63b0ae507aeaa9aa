/*
 * Keeps the title of a usable object in step with its state. Start picks the component the title
 * is read from among those on the same object; Update then asks StateTitle for the matching text
 * every frame and stores it in objectTitle. Both return at once while autoObjectTitle is off, so a
 * title set by hand stays untouched.
 */
#include "game/UIObjectInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/bindings/UpperCase.h"

void UIObjectInfo::Start() {
  if (!autoObjectTitle) return;
  using Kind = TitledObjectRole::TitleKind;
  engine::Component* foundLamp = nullptr;
  engine::Component* foundSwitch = nullptr;
  for (engine::Component* each : gameObject()->GetComponents<engine::Component>()) {
    const TitledObjectRole* titled = dynamic_cast<const TitledObjectRole*>(each);
    if (!titled) continue;
    const Kind kind = titled->TitleKindOf();
    if (kind == Kind::Lamp) {
      if (!foundLamp) foundLamp = each;
    } else if (kind == Kind::LightSwitch) {
      if (!foundSwitch) foundSwitch = each;
    } else if (!dynamicObject) {
      // Taken only while the field is empty: a dynamicObject set beforehand is kept, and of
      // several found here the first wins.
      dynamicObject = each;
    }
  }
  // A dynamic object outranks a lamp, and a lamp outranks a switch.
  if (const TitledObjectRole* dynamic = Titled(dynamicObject)) {
    if (!dynamic->AnimationInteract()) engine::Log::Info(name() + ": " + kNotAnimationLog);
  } else if (foundLamp) {
    lamp = foundLamp;
  } else {
    lightSwitch = foundSwitch;
  }
}

void UIObjectInfo::Update() {
  if (!autoObjectTitle) return;
  std::string title = StateTitle();
  // Empty means no state text applies, so the previous title stays.
  if (!title.empty()) objectTitle = std::move(title);
  if (isUppercased) objectTitle = ToUpperLatin(objectTitle);
}

std::string UIObjectInfo::StateTitle() const {
  using Kind = TitledObjectRole::TitleKind;
  if (const TitledObjectRole* dynamic = Titled(dynamicObject)) {
    if (!dynamic->AnimationInteract()) return {};
    switch (dynamic->TitleKindOf()) {
      case Kind::Door:
        // The lock is tested first, so a locked door reads DoorLock whatever its open state.
        if (dynamic->TitleLocked()) return titles.DoorLock;
        return dynamic->TitleOpenOrOn() ? titles.DoorClose : titles.DoorOpen;
      case Kind::Drawer:
        return dynamic->TitleOpenOrOn() ? titles.DrawerClose : titles.DrawerOpen;
      case Kind::Lever:
        return dynamic->TitleOpenOrOn() ? titles.SwitchOff : titles.SwitchOn;
      default:
        return {};
    }
  }
  const TitledObjectRole* light = lamp ? Titled(lamp) : Titled(lightSwitch);
  if (light) return light->TitleOpenOrOn() ? titles.SwitchOff : titles.SwitchOn;
  return {};
}

const TitledObjectRole* UIObjectInfo::Titled(const engine::Ref<engine::Component>& component) {
  return dynamic_cast<const TitledObjectRole*>(component.get());
}
