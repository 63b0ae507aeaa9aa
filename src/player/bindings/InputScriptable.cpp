/*
 * Turns the JSON action table into an InputScriptable. Load reads the file and hands its text to
 * FromJson, which rejects the whole table when its outer shape is wrong but tolerates faults in
 * single entries. Both report failure by an empty result and a log line.
 */
#include "player/bindings/InputScriptable.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace {
void Refuse(const std::string& source, const std::string& why) {
  engine::Log::Error("Input Error: " + source + " is not an input table: " + why);
}
}  // namespace

std::optional<InputScriptable> InputScriptable::FromJson(std::string_view text, const std::string& source) {
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // test turns into a refusal.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Refuse(source, "the text is not a JSON object");
    return std::nullopt;
  }
  const auto entries = json.find("inputMap");
  if (entries == json.end() || !entries->is_array()) {
    Refuse(source, "\"inputMap\" is missing or not a list");
    return std::nullopt;
  }
  InputScriptable table;
  table.RewriteConfig = json.value("RewriteConfig", false);
  for (const nlohmann::json& entry : *entries) {
    if (!entry.is_object() || !entry.contains("InputName") || !entry["InputName"].is_string()) {
      engine::Log::Error("Input Error: " + source + ": an entry of \"inputMap\" has no \"InputName\"; it was skipped");
      continue;
    }
    // The key starts as None and is replaced only when its name parses, so an unknown name leaves
    // the action listed but unbound. A missing DefaultKey reads as the text None.
    InputMaper action{entry["InputName"].get<std::string>(), engine::KeyCode::None};
    const std::string key = entry.value("DefaultKey", std::string("None"));
    if (auto parsed = engine::ParseKeyCode(key)) {
      action.DefaultKey = *parsed;
    } else {
      engine::Log::Error("Input Error: " + source + ": the action \"" + action.InputName + "\" has the unknown key \"" +
                         key + "\"; it starts unbound");
    }
    table.inputMap.push_back(std::move(action));
  }
  return table;
}

std::shared_ptr<const InputScriptable> InputScriptable::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Input Error: cannot read the input table " + file.string());
    return nullptr;
  }
  std::optional<InputScriptable> table = FromJson(*text, file.string());
  // FromJson has already logged the reason, so nothing is added here.
  if (!table) return nullptr;
  return std::make_shared<const InputScriptable>(std::move(*table));
}
