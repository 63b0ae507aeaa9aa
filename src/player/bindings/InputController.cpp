/*
 * Builds one options row for each action of the designers' table, answers key lookups by action
 * name and runs the rebind dialogue. Start fills InputsList, which GetInput and the Contains
 * methods then search. A rebind passes from Rebind through Update and HandleRebindKey to RebindKey
 * and, when the key is already taken, on to Rewrite or BackRewrite. A rebound key goes to the
 * settings first and comes back into InputsList through UpdateInputs, so the list follows what was
 * saved. Between these calls buttonText, inputName and defaultKey hold the row being changed.
 */
#include "player/bindings/InputController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/Helper/Parser.h"
#include "player/bindings/UpperCase.h"

void InputController::Awake() {
  ConfigHandler* handler = GetComponent<ConfigHandler>();
  UICustomOptions* options = GetComponent<UICustomOptions>();
  // Both references are replaced together or not at all, so ones set beforehand survive when
  // either component is absent from this object. CheckFields judges the result later, in Start.
  if (handler && options) {
    configHandler = handler;
    Options = options;
  }
}

bool InputController::CheckFields() const {
  // Without any of these the rows cannot be built or saved; the load stops and HasInputs stays false.
  if (!configHandler || !Options) {
    engine::Log::Error("Input Error: Missing ConfigHandler or UICustomOptions script in " + name());
    return false;
  }
  if (!inputMapper) {
    engine::Log::Error("Input Error: Input Mapper field cannot be null!");
    return false;
  }
  if (!inputsContent || !inputObject.valid()) {
    engine::Log::Error("Input Error: There are fields which cannot be empty! (inputsContent or inputObject)");
    return false;
  }
  return true;
}

void InputController::Start() {
  if (!CheckFields()) return;
  const bool hasSection = configHandler->ContainsSection(kSection);
  if (!hasSection) {
    // Without a settings file (a first start) the missing section is expected; in a file that exists it is not.
    engine::Log::Write(configHandler->Error ? engine::LogLevel::Info : engine::LogLevel::Error,
                       "Input Error: There are no \"Input\" section in Config File!");
  }
  // Either condition binds every action to its default key and writes those defaults out, so the
  // next load finds a section to read.
  GenerateInputs(configHandler->Error || !hasSection);
}

engine::KeyCode InputController::ConfiguredKey(const std::string& action) const {
  const std::optional<std::string> text = configHandler->Deserialize(kSection, action);
  // A missing entry and an unreadable one both end as None, but only the unreadable one is logged.
  if (!text) return engine::KeyCode::None;
  if (auto key = Corvane::Helper::Parser::Convert<engine::KeyCode>(*text)) return *key;
  engine::Log::Error("Input Error: the settings file binds \"" + action + "\" to \"" + *text +
                     "\", which is no key; the action is unbound");
  return engine::KeyCode::None;
}

InputMap InputController::AddRow(const InputMaper& action, engine::KeyCode key) {
  engine::GameObject* row = engine()->Instantiate(inputObject, engine::Vec3::zero, engine::Quat::identity, inputsContent);
  engine::Button* button = nullptr;
  if (row) {
    row->transform()->localScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    row->setName(action.InputName);
    engine::Transform* label = row->transform()->childCount() > 0 ? row->transform()->GetChild(0) : nullptr;
    engine::Transform* keyBox = row->transform()->childCount() > 1 ? row->transform()->GetChild(1) : nullptr;
    if (engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) {
      text->text = ToUpperLatin(action.InputName);
    }
    button = keyBox ? keyBox->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  // A row without a button is logged and still yields an entry, so GetInput finds the action's key
  // even though the menu cannot change it.
  if (!button) {
    engine::Log::Error("Input Error: " + name() + ": the row template " + inputObject.name() +
                       " has no key button (child 1 with a Button); \"" + action.InputName + "\" cannot be rebound");
  } else {
    // The listener keeps its own copy of the name and a Ref that it tests at click time, so it
    // does not rely on the arguments of this call, which are gone by then.
    button->onClick.AddListener([self = engine::Ref<InputController>(this), actionName = action.InputName] {
      if (self) self->Rebind(actionName);
    });
  }
  InputMap entry(action.InputName, key, button);
  if (engine::Text* text = KeyText(entry)) text->text = std::string(engine::KeyName(key));
  return entry;
}

void InputController::GenerateInputs(bool useDefault) {
  const InputScriptable& table = *inputMapper;
  if (configHandler->ContainsSection(kSection) &&
      configHandler->GetKeysSectionCount(kSection) > static_cast<int>(table.inputMap.size())) {
    configHandler->RemoveSection(kSection);
  }
  ConfigHandler::SectionKeys written;
  for (const InputMaper& action : table.inputMap) {
    engine::KeyCode key = action.DefaultKey;
    if (useDefault) {
      written[action.InputName] = std::string(engine::KeyName(key));
    } else {
      const engine::KeyCode configured = ConfiguredKey(action.InputName);
      // With default W and E in the settings, RewriteConfig false binds E and writes nothing,
      // while true keeps W and queues W to be written. An action absent from the section reads as
      // None, so it is unbound in the first case and gets its default in the second.
      if (!table.RewriteConfig) {
        key = configured;
      } else if (configured != action.DefaultKey) {
        written[action.InputName] = std::string(engine::KeyName(key));
      }
    }
    InputsList.push_back(AddRow(action, key));
  }
  // One write for the whole table rather than one rewrite of the file per action.
  if (!written.empty()) configHandler->Serialize(kSection, written);
}

engine::KeyCode InputController::GetInput(const std::string& InputName) const {
  for (const InputMap& entry : InputsList) {
    if (entry.Input == InputName) return entry.Key;
  }
  return engine::KeyCode::None;
}

bool InputController::ContainsInput(const std::string& action) const {
  for (const InputMap& entry : InputsList) {
    if (entry.Input == action) return true;
  }
  return false;
}

bool InputController::ContainsKey(const std::string& Key) const {
  for (const InputMap& entry : InputsList) {
    // Keys are compared by name because the rebind works with the same names that the settings
    // store.
    if (engine::KeyName(entry.Key) == Key) return true;
  }
  return false;
}

engine::Text* InputController::KeyText(const InputMap& entry) {
  engine::Button* button = entry.InputButton;
  if (!button || button->transform()->childCount() == 0) return nullptr;
  return button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

void InputController::SetRowsInteractable(bool interactable) {
  for (const InputMap& entry : InputsList) {
    // Rows without a button are in the list too, hence the test. The apply and back buttons are
    // locked with the rows, so the screen is not applied or left through them halfway through a
    // rebind.
    if (entry.InputButton) entry.InputButton->interactable = interactable;
  }
  if (Options && Options->ApplyButton) Options->ApplyButton->interactable = interactable;
  if (Options && Options->BackButton) Options->BackButton->interactable = interactable;
}

void InputController::EndRebind() {
  rebind = false;
  buttonText.reset();
  inputName.clear();
  SetRowsInteractable(true);
}

void InputController::Rebind(const std::string& InputName) {
  for (const InputMap& entry : InputsList) {
    // Testing rebind here lets only the first row of that name start, and leaves a rebind that is
    // already waiting untouched.
    if (entry.Input == InputName && !rebind) {
      engine::Text* text = KeyText(entry);
      if (!text) {
        engine::Log::Error("Input Error: " + name() + ": the row of \"" + InputName + "\" has no key text to rebind");
        return;
      }
      buttonText = text;
      // This is the text the row showed before the rebind, not the designers' default. BackRewrite
      // puts it back, and HandleRebindKey compares the pressed key with it.
      defaultKey = text->text;
      text->text = kPressKeyText;
      rebind = true;
      inputName = InputName;
      rebindFrame_ = time().frameCount();
    }
  }
  // Locking the rows with nothing waiting for a key would leave the menu stuck.
  if (!rebind) {
    engine::Log::Error("Input Error: " + name() + " has no action \"" + InputName + "\" to rebind");
    return;
  }
  SetRowsInteractable(false);
}

void InputController::Update() {
  // Return or Space on a row's button starts the rebind in this frame's event
  // pass: that press is the question, not the answer.
  if (!rebind || time().frameCount() == rebindFrame_) return;
  for (engine::KeyCode key : input().KeysDownThisFrame()) {
    // Handling a key can end the wait, so a second key pressed in the same frame must not be taken
    // as another answer.
    if (!rebind) break;
    HandleRebindKey(key);
  }
}

void InputController::HandleRebindKey(engine::KeyCode key) {
  const std::string keyName(engine::KeyName(key));
  if (key == engine::KeyCode::Escape) {
    BackRewrite();
  } else if (keyName == defaultKey) {
    // Pressing the key the row already had counts as no change. Without this branch RebindKey
    // would find the key in use by this very action and show the duplicate prompt.
    if (buttonText) buttonText->text = defaultKey;
    EndRebind();
  } else {
    RebindKey(keyName);
  }
}

void InputController::RebindKey(const std::string& kcode) {
  if (ContainsKey(kcode)) {
    if (Options && Options->DuplicateInputGo) {
      engine::GameObject* prompt = Options->DuplicateInputGo;
      prompt->SetActive(true);
      engine::Text* question = prompt->transform()->childCount() > 0
                                   ? prompt->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()
                                   : nullptr;
      if (question) question->text = "输入键 \"" + kcode + "\" 已经被指定";
    }
    if (Options) Options->RewriteKeycode = kcode;
    // Only the wait for a key ends here, so Update ignores keys while the prompt is up. The rows
    // stay locked, and buttonText, inputName and defaultKey are kept because Rewrite or
    // BackRewrite still needs them.
    rebind = false;
    return;
  }
  if (buttonText) buttonText->text = kcode;
  // The order matters: UpdateInputs reads the saved value back into InputsList, and EndRebind
  // clears inputName, which the save needs.
  SerializeInput(inputName, kcode);
  UpdateInputs();
  EndRebind();
}

void InputController::Rewrite(const std::string& RewriteKeycode) {
  // An empty name means no row is waiting, and going on would take the key from its present owner
  // without giving it to another action.
  if (inputName.empty()) {
    engine::Log::Error("Input Error: " + name() + ": no rebind waits for \"" + RewriteKeycode + "\"");
    return;
  }
  for (const InputMap& entry : InputsList) {
    engine::Text* text = KeyText(entry);
    // The owner is found by the text on its button. The waiting row shows the press-a-key text at
    // this point, so it does not match.
    if (text && text->text == RewriteKeycode) {
      text->text = kUnboundText;
      SerializeInput(entry.Input, std::string(engine::KeyName(engine::KeyCode::None)));
    }
  }
  SetRowsInteractable(true);
  if (buttonText) buttonText->text = RewriteKeycode;
  SerializeInput(inputName, RewriteKeycode);
  // One pass after both writes updates both actions: if Use takes F from Flashlight, Flashlight
  // becomes None and Use becomes F.
  UpdateInputs();
  inputName.clear();
}

void InputController::BackRewrite() {
  if (buttonText) buttonText->text = defaultKey;
  EndRebind();
}

void InputController::SerializeInput(const std::string& input, const std::string& button) {
  if (!configHandler) {
    engine::Log::Error("Input Error: " + name() + " has no ConfigHandler to save \"" + input + "\" in");
    return;
  }
  configHandler->Serialize(kSection, input, button);
}

void InputController::UpdateInputs() {
  if (!configHandler) return;
  for (InputMap& entry : InputsList) {
    const std::optional<std::string> text = configHandler->Deserialize(kSection, entry.Input);
    // An action with no saved value keeps its present key. Text that differs from the key's name
    // is parsed again, and becomes None when it names no key.
    if (text && engine::KeyName(entry.Key) != *text) entry.Key = ConfiguredKey(entry.Input);
  }
}

engine::MessageTable InputController::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&InputController::Rebind>("Rebind"),
      engine::Message<&InputController::Rewrite>("Rewrite"),
      engine::Message<&InputController::BackRewrite>("BackRewrite"),
      engine::Message<&InputController::RefreshInputs>("RefreshInputs"),
  };
  return table;
}
