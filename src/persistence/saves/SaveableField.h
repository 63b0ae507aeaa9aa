#pragma once
// Marked fields: the few public fields a component asks to have saved with its
// object (an autosave volume's isPlayed, a jumpscare's isPlayed ...). Each such
// class lists its own in a small table of names and field addresses; the save
// object writes and reads them by name, converting by the field's type.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "persistence/Corvane/JsonManager/JsonValues.h"

struct SaveableField {
  using Target = std::variant<std::string*, bool*, char*, int8_t*, int16_t*, int32_t*, int64_t*, uint8_t*, uint16_t*,
                              uint32_t*, uint64_t*, float*, double*, engine::Vector2*, engine::Vector3*,
                              engine::Vector4*, engine::Quaternion*, engine::KeyCode*, engine::Color*>;
  std::string name;
  Target field;

  /// The field's value as it is saved: a colour as "#RRGGBBAA", a key code by
  /// its name, anything else as the JSON writer writes it.
  Corvane::JsonManager::JsonObject Write() const;
  /// Sets the field from its saved member; false (the field unchanged) when
  /// the member does not convert to the field's type.
  bool Read(const Corvane::JsonManager::JsonObject& member) const;
};

/// A component with marked fields answers with its table.
class SaveableFields {
 public:
  virtual std::vector<SaveableField> SaveableFieldTable() = 0;

 protected:
  ~SaveableFields() = default;
};

/// One component of a saved object and the marked fields it carries.
struct BasePair {
  BasePair(engine::Component* instance, std::vector<SaveableField> fieldData)
      : Instance(instance), FieldData(std::move(fieldData)) {}
  engine::Ref<engine::Component> Instance;
  std::vector<SaveableField> FieldData;
};
