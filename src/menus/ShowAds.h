#pragma once
// Asks the publisher's service for an advert each time its object is enabled.
#include "engine/core/Component.h"

class ShowAds : public engine::Component {
 public:
  void OnEnable() override;
};
