#pragma once
// The designers' table of keyboard actions: each action's name and default key,
// in the order the options menu lists them. It lives in a JSON data file
// (assets/input/InputScriptable.json):
//
//   { "RewriteConfig": false,
//     "inputMap": [ { "InputName": "Forward", "DefaultKey": "W" }, ... ] }
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

struct InputMaper {
  std::string InputName;
  engine::KeyCode DefaultKey = engine::KeyCode::None;
};

class InputScriptable {
 public:
  /// Where the shipped table lives, below the asset folder.
  static constexpr const char* kAssetPath = "input/InputScriptable.json";

  /// When true, a configured key that differs from the default is put back to the default at load.
  bool RewriteConfig = false;
  std::vector<InputMaper> inputMap;

  /// The table in `text`; nothing (and a log line naming `source`) when it is not
  /// such a table. An entry with an unknown key name keeps its action with key None.
  static std::optional<InputScriptable> FromJson(std::string_view text, const std::string& source);
  static std::shared_ptr<const InputScriptable> Load(const std::filesystem::path& file);
};
