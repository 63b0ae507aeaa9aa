#pragma once
// A hint object: used, it shows its message on the hint line.
#include <string>

#include "engine/core/Component.h"

class SupporterItem : public engine::Component {
 public:
  std::string messageToShow;

  void UseObject();

  engine::MessageTable Messages() const override;
};
