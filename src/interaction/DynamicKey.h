#pragma once
// A key in the scene that unlocks one object with a script key.
#include "engine/core/Component.h"
#include "interaction/DynamicObject.h"

class DynamicKey : public engine::Component {
 public:
  engine::Ref<DynamicObject> dynamicObject;

  void UseObject();

  engine::MessageTable Messages() const override;
};
