#pragma once
// Every keyboard action of the game is looked up here by name ("Use", "Run",
// "Flashlight" ...). The bindings come from the "Input" section of the
// settings file, falling back to the designers' defaults, and the options menu
// rebinds them: a rebind waits for a key, refuses Escape, and asks before taking
// a key that another action already has.
//
// A rebind goes: idle -> waiting for a key (rows locked, "按下键" shown) ->
// assigned, cancelled, or the duplicate prompt (rows still locked) -> overwrite
// or cancel -> idle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "persistence/ConfigHandler.h"
#include "player/bindings/InputMap.h"
#include "player/bindings/InputScriptable.h"
#include "player/bindings/UICustomOptions.h"

class InputController : public engine::Component {
 public:
  static constexpr const char* kSection = "Input";
  static constexpr const char* kPressKeyText = "按下键";
  static constexpr const char* kUnboundText = "没有";

  engine::Ref<ConfigHandler> configHandler;
  engine::Ref<UICustomOptions> Options;
  std::shared_ptr<const InputScriptable> inputMapper;
  /// Parent of the generated rows.
  engine::Ref<engine::Transform> inputsContent;
  /// A row: child 0 the action's label text, child 1 a button whose child 0 is the key's text.
  engine::Prefab inputObject;

  std::vector<InputMap> InputsList;
  bool rebind = false;
  engine::Ref<engine::Text> buttonText;
  std::string inputName;
  std::string defaultKey;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The key of `InputName`; None when there is no such action.
  engine::KeyCode GetInput(const std::string& InputName) const;
  bool ContainsInput(const std::string& inputName) const;
  /// Whether any action is bound to the key of that enumeration name.
  bool ContainsKey(const std::string& Key) const;
  int Count() const { return static_cast<int>(InputsList.size()); }
  /// False until the bindings loaded; readers keep their previous keys meanwhile.
  bool HasInputs() const { return Count() > 0; }

  void GenerateInputs(bool useDefault);
  void Rebind(const std::string& InputName);
  void RebindKey(const std::string& kcode);
  /// The duplicate prompt's "overwrite": the other action loses the key.
  void Rewrite(const std::string& RewriteKeycode);
  /// Cancels a waiting rebind or the duplicate prompt; the old key stays.
  void BackRewrite();
  void SerializeInput(const std::string& input, const std::string& button);
  void UpdateInputs();
  void RefreshInputs() { UpdateInputs(); }

  engine::MessageTable Messages() const override;

 private:
  bool CheckFields() const;
  engine::KeyCode ConfiguredKey(const std::string& action) const;
  InputMap AddRow(const InputMaper& action, engine::KeyCode key);
  static engine::Text* KeyText(const InputMap& entry);
  /// The rows' rebind buttons with the options screen's apply and back buttons.
  void SetRowsInteractable(bool interactable);
  void HandleRebindKey(engine::KeyCode key);
  void EndRebind();

  /// The frame the waiting rebind began in.
  int rebindFrame_ = -1;
};
