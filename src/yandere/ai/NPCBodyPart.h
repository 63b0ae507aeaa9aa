#pragma once
// A hit zone of her body. Damage sent to it by message is ignored: nothing
// the player holds can wound her.
#include "engine/core/Component.h"
#include "engine/core/Messages.h"

class NPCBodyPart : public engine::Component {
 public:
  static constexpr const char* kDamageMessage = "ApplyDamage";

  void ApplyDamage(float) {}
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {engine::Message<&NPCBodyPart::ApplyDamage>(kDamageMessage)};
    return table;
  }
};
