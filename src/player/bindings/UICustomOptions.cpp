#include "player/bindings/UICustomOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/bindings/InputController.h"

void UICustomOptions::Awake() {
  if (!inputController) inputController = GetComponent<InputController>();
}

bool UICustomOptions::HasInputController() const {
  if (!inputController) engine::Log::Error("Options Error: InputController script does not found!");
  return static_cast<bool>(inputController);
}

void UICustomOptions::ApplyControls() {
  if (HasInputController()) inputController->RefreshInputs();
}

void UICustomOptions::Rewrite() {
  if (HasInputController()) inputController->Rewrite(RewriteKeycode);
  HidePrompt();
}

void UICustomOptions::BackRewrite() {
  if (HasInputController()) inputController->BackRewrite();
  HidePrompt();
}

void UICustomOptions::HidePrompt() {
  if (DuplicateInputGo) DuplicateInputGo->SetActive(false);
}
