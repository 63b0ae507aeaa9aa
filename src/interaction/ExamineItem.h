#pragma once
// What an examinable object tells the examine manager: how far from the eye
// it is held, its name (shown after a first look, at once afterwards), the
// sound it makes when taken up, whether the use key takes it into the
// inventory, and for papers the text read and how the sheet faces the eye.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ExamineItem : public engine::Component {
 public:
  /// Informational: the tag decides whether it is read.
  enum class type : int32_t { Object = 0, Paper = 1 };

  type examineType = type::Object;
  /// Units from the camera while examined.
  float examineDistance = 0.5f;
  engine::AudioClipPtr examineSound;
  bool isUsable = false;
  std::string examineObjectName;
  std::string paperReadText;
  int32_t textSize = 24;
  /// Euler angles (degrees) a paper turns by after facing the camera.
  engine::Vector3 paperRotation = engine::Vec3::zero;
  /// Its name has been shown once.
  bool isExamined = false;
};
