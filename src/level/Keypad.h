#pragma once
// The code lock at the exit. Its keys type digits (0-9), erase the last one
// (10) or confirm (11); the display shows what is typed. The right code lights
// the green lamp, shows "授予" and fires the granted event; a wrong one shows
// "否认" and fires the denied event. Either outcome wakes the yandere, and for
// 1 s afterwards the keys are dead and the display blank.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIEvent.h"
#include "persistence/saves/SaveRoles.h"

class YandereMoodRole;
class YandereRole;

class Keypad : public engine::Component, public KeypadSaveRole {
 public:
  static constexpr int kErase = 10;
  static constexpr int kConfirm = 11;
  static constexpr const char* kGrantedText = "授予";
  static constexpr const char* kDeniedText = "否认";
  /// Seconds the keys stay dead after an outcome.
  static constexpr float kOutcomeSeconds = 1.0f;

  engine::Ref<engine::MeshRenderer> LedRed, LedGreen;
  std::shared_ptr<engine::Material> LedRedOn, LedGreenOn, LedOff;
  /// Compared as its decimal text; set by the letters puzzle.
  int32_t AccessCode = 0;
  /// The display; its colour is the tint.
  engine::Ref<engine::TextMesh> AccessCodeText;
  /// Played at the main camera.
  engine::AudioClipPtr enterCode, accessGranted, accessDenied;
  engine::UIEvent<> OnAccessGranted, OnAccessDenied;
  std::string numberInsert;
  bool confirmCode = false;
  bool enableInsert = true;
  /// Saved with the game.
  bool m_accessGranted = false;

  void Start() override;
  void Update() override;
  engine::MessageTable Messages() const override;

  /// 0-9 types a digit, 10 erases, 11 confirms; anything else is refused.
  void InsertCode(int number);
  /// A restored game: granted, silently, without waking her.
  void SetAccessGranted() override;
  bool AccessGranted() const override { return m_accessGranted; }

 private:
  void Grant();
  void Deny();
  engine::Routine grantedSequence();
  engine::Routine deniedSequence();
  void ShowDisplay(const std::string& text, const engine::Color& tint) const;
  void SetLamps(const std::shared_ptr<engine::Material>& red, const std::shared_ptr<engine::Material>& green) const;
  void PlayAtCamera(const engine::AudioClipPtr& clip) const;

  engine::Ref<YandereRole> yandere_;
  engine::Ref<YandereMoodRole> mood_;
};
