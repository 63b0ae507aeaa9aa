#pragma once
// The menu's character turntable: the figure turns between four views with
// the arrows, a caption names the view, and buttons play her animations.
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

class UIManager : public engine::Component {
 public:
  enum View { Front = 0, Right = 1, Left = 2, Back = 3 };

  engine::Ref<engine::Transform> character;
  engine::Ref<engine::Animator> characterAnimator;
  engine::Ref<engine::Text> viewStatusText;
  std::string frontText = "Front View", backText = "Back View", rightText = "Right View", leftText = "Left View";
  float frontYRotationValue = -18.0f, backYRotationValue = 150.0f, rightYRotationValue = 60.0f, leftYRotationValue = -100.0f;
  engine::Quaternion frontRotation, backRotation, rightRotation, leftRotation;
  int currentState = Front;

  void Start() override;
  engine::MessageTable Messages() const override;

  void TriggerIdle();
  void TriggerWalk();
  void TriggerRun();
  void TriggerBow();
  /// Front, right, back, left, front.
  void LeftArrow();
  /// Front, left, back, right, front.
  void RightArrow();

 private:
  void ShowView(int view);
  void Trigger(const char* name);

  bool warnedNoAnimator_ = false;
};
