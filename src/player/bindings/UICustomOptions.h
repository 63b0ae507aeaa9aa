#pragma once
// The options screen, as far as the key bindings need it: the apply and back
// buttons that a waiting rebind locks, the "already bound" prompt with its two
// answers, and the key that prompt offers to take over. The rest of the options
// screen (volume, sensitivity, graphics) builds on these fields.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class InputController;

class UICustomOptions : public engine::Component {
 public:
  engine::Ref<engine::Button> ApplyButton;
  engine::Ref<engine::Button> BackButton;
  /// Shown when the pressed key belongs to another action; its first child holds the question.
  engine::Ref<engine::GameObject> DuplicateInputGo;
  /// The key name the prompt asks about, handed back to InputController::Rewrite.
  std::string RewriteKeycode;
  /// Found on creation on the same object.
  engine::Ref<InputController> inputController;

  void Awake() override;

  /// The apply button: the bindings are read again from the settings.
  void ApplyControls();
  /// The prompt's overwrite answer: the other action gives up the key; the prompt closes.
  void Rewrite();
  /// The prompt's cancel answer: the old key stays; the prompt closes.
  void BackRewrite();

 private:
  bool HasInputController() const;
  void HidePrompt();
};
