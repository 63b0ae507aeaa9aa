#pragma once
// The title of a usable object, shown beside its use prompt while the player
// aims at it. With `autoObjectTitle` it follows the object's state: a door
// says what using it would do, a lamp whether it would go on or off.
#include <string>

#include "engine/core/Component.h"
#include "game/Roles.h"
#include "game/Titles.h"

class UIObjectInfo : public engine::Component {
 public:
  static constexpr const char* kNotAnimationLog = "Object Info is only available for Animation Interact Type";

  std::string objectTitle;
  bool autoObjectTitle = false;
  bool isUppercased = false;
  Titles titles;
  /// The object's dynamic object (or, on a door's use node, the node's door), lamp or light switch.
  engine::Ref<engine::Component> dynamicObject, lamp, lightSwitch;

  void Start() override;
  void Update() override;

 private:
  /// The title its state reads as; empty for a kind without one.
  std::string StateTitle() const;
  static const TitledObjectRole* Titled(const engine::Ref<engine::Component>& component);
};
