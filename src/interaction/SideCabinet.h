#pragma once
// A second handle of a cabinet: using it uses the cabinet itself.
#include "engine/core/Component.h"

class DynamicObject;

class SideCabinet : public engine::Component {
 public:
  engine::Ref<DynamicObject> cabinet;

  void UseObject();
  engine::MessageTable Messages() const override;
};
