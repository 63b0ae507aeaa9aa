#pragma once
// A bullet mark: before its first frame its mesh takes one of the looks at
// random, so that a row of shots does not print the same hole over and over.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class BulletHole : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> BulletHoles;

  void Start() override;
};
