/*
 * Builds an options screen by hand, so that tests can run it without a stored scene. Build wires
 * the components to their widgets, the first frame lets the controller make its rows under
 * content, and the query helpers then find a row by its action name. Before that frame there are
 * no rows to find. The helpers reach the label and key by child index, so RowTemplate and those
 * indexes have to change together.
 */
#pragma once
// The options object as a scene holds it: a ConfigHandler, the options screen's
// buttons and duplicate prompt, and an InputController with a list of rows.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/bindings/InputController.h"

namespace playertest {

inline engine::GameObject* Widget(engine::Engine& game, const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = game.CreateGameObject(name, parent);
  object->AddComponent<engine::RectTransform>();
  return object;
}

inline engine::Text* TextWidget(engine::Engine& game, const std::string& name, engine::Transform* parent) {
  return Widget(game, name, parent)->AddComponent<engine::Text>();
}

/// A row: child 0 the label, child 1 the key button with its text.
inline engine::Prefab RowTemplate() {
  return engine::Prefab("InputRow", [](engine::Scene& scene) {
    engine::GameObject* row = scene.CreateGameObject("InputRow");
    row->transform()->localScale = engine::Vector3(0.5f, 0.5f, 0.5f);
    // Creation order sets the child index: the label comes first and becomes child 0, the key
    // second and becomes child 1.
    engine::GameObject* label = scene.CreateGameObject("Label", row->transform());
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    engine::GameObject* key = scene.CreateGameObject("Key", row->transform());
    key->AddComponent<engine::RectTransform>();
    key->AddComponent<engine::Button>();
    engine::GameObject* keyText = scene.CreateGameObject("KeyText", key->transform());
    keyText->AddComponent<engine::RectTransform>();
    keyText->AddComponent<engine::Text>();
    return row;
  });
}

// The table is filled while still mutable and handed out as const, so whoever holds it afterwards
// can read the actions but not change them.
inline std::shared_ptr<const InputScriptable> Table(std::initializer_list<InputMaper> actions, bool rewrite = false) {
  auto table = std::make_shared<InputScriptable>();
  table->RewriteConfig = rewrite;
  table->inputMap = actions;
  return table;
}

// The pointers own nothing. They refer to objects made by the engine given to Build, so a rig must
// not be used once that engine is stopped.
struct OptionsRig {
  engine::GameObject* object = nullptr;
  ConfigHandler* config = nullptr;
  UICustomOptions* options = nullptr;
  InputController* controller = nullptr;
  engine::Transform* content = nullptr;
  engine::Text* question = nullptr;

  /// Builds the object; the controller loads in the first frame.
  static OptionsRig Build(engine::Engine& game, std::shared_ptr<const InputScriptable> table,
                          const std::string& objectName = "Options") {
    OptionsRig rig;
    // The scope stays open until the return because the components are added before the buttons,
    // table and template they depend on are set.
    engine::Engine::BuildScope scope(game);
    rig.object = game.CreateGameObject(objectName);
    rig.config = rig.object->AddComponent<ConfigHandler>();
    rig.options = rig.object->AddComponent<UICustomOptions>();
    rig.controller = rig.object->AddComponent<InputController>();
    rig.options->ApplyButton = Widget(game, "Apply", nullptr)->AddComponent<engine::Button>();
    rig.options->BackButton = Widget(game, "Back", nullptr)->AddComponent<engine::Button>();
    engine::GameObject* prompt = Widget(game, "Duplicate", nullptr);
    rig.question = TextWidget(game, "Question", prompt->transform());
    prompt->SetActive(false);
    rig.options->DuplicateInputGo = prompt;
    rig.content = Widget(game, "Content", nullptr)->transform();
    rig.controller->inputMapper = std::move(table);
    rig.controller->inputsContent = rig.content;
    rig.controller->inputObject = RowTemplate();
    return rig;
  }

  // Looks through the direct children of content and returns the first with that name, or null.
  // The three helpers below use the result unchecked, so they need an action that has a row.
  engine::GameObject* Row(const std::string& action) const {
    for (engine::Transform* child : content->children()) {
      if (child->gameObject()->name() == action) return child->gameObject();
    }
    return nullptr;
  }
  engine::Button* RowButton(const std::string& action) const {
    return Row(action)->transform()->GetChild(1)->gameObject()->GetComponent<engine::Button>();
  }
  std::string KeyText(const std::string& action) const {
    // This index 0 is counted from the key button, not from the row, where 0 would be the label.
    return RowButton(action)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
  std::string Label(const std::string& action) const {
    return Row(action)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
  bool RowsInteractable() const {
    for (const InputMap& entry : controller->InputsList) {
      if (!entry.InputButton->interactable) return false;
    }
    return options->ApplyButton->interactable && options->BackButton->interactable;
  }
  // Not the opposite of RowsInteractable: with some buttons on and others off both return false.
  // With an empty list the Apply and Back buttons alone decide.
  bool RowsLocked() const {
    for (const InputMap& entry : controller->InputsList) {
      if (entry.InputButton->interactable) return false;
    }
    return !options->ApplyButton->interactable && !options->BackButton->interactable;
  }
};

}  // namespace playertest
