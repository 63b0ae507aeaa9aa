#pragma once
// Stand-ins for the level's own components that saved objects carry: the
// keypad, a lamp, an examinable object, a switch answering its save helper,
// and a component with one marked field of each kind.
#include <vector>

#include "engine/core/Component.h"
#include "kit/SaveHelper.h"
#include "persistence/saves/SaveRoles.h"
#include "persistence/saves/SaveableField.h"

namespace savetest {

struct StandInKeypad : engine::Component, KeypadSaveRole {
  bool granted = false;
  int grants = 0;
  bool AccessGranted() const override { return granted; }
  void SetAccessGranted() override {
    granted = true;
    ++grants;
  }
};

struct StandInLamp : engine::Component, LampSaveRole {
  bool on = false;
  int loads = 0;
  bool IsLampOn() const override { return on; }
  void SetLampOn(bool value) override { on = value; }
  void OnLoad() override { ++loads; }
};

struct StandInExaminable : engine::Component, ExaminableSaveRole {
  bool examined = false;
  bool IsExamined() const override { return examined; }
  void SetExamined(bool value) override { examined = value; }
};

/// Answers its object's save helper as a light switch does.
struct StandInSwitch : engine::Component {
  bool isOn = false;
  void OnSave() { GetComponent<kit::SaveHelper>()->SetValue("isOn", isOn); }
  void OnLoad(nlohmann::json token) { isOn = token.value("isOn", false); }
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {engine::Message<&StandInSwitch::OnSave>("OnSave"),
                                                 engine::Message<&StandInSwitch::OnLoad>("OnLoad")};
    return table;
  }
};

struct MarkedFields : engine::Component, SaveableFields {
  engine::Color tint{1.0f, 0.0f, 0.0f, 1.0f};
  engine::KeyCode key = engine::KeyCode::E;
  int32_t count = 3;
  engine::Vector3 spot{1.0f, 2.0f, 3.0f};
  std::vector<SaveableField> SaveableFieldTable() override {
    return {{"tint", &tint}, {"key", &key}, {"count", &count}, {"spot", &spot}};
  }
};

}  // namespace savetest
