#pragma once
// The post-processing stack of a camera: a shared profile of effect models,
// each switched on or off, and the camera component that applies the profile.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

struct PostProcessingModel {
  bool enabled = false;
};

struct PostProcessingProfile {
  PostProcessingModel grain;
  PostProcessingModel bloom;
  PostProcessingModel motionBlur;
  PostProcessingModel ambientOcclusion;
};

/// On a camera; disabling the component turns the whole stack off.
class PostProcessingBehaviour : public Component {
 public:
  std::shared_ptr<PostProcessingProfile> profile;
};

}  // namespace engine
