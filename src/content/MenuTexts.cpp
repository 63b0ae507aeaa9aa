/*
 * Finds a text button's caption and loads English with its voice lines.
 */
#include "content/MenuTexts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "yandere/ai/VoiceTable.h"

namespace content {

namespace {
constexpr const char* kEnglishAsset = "languages/English.json";
}

// Needs the caption to be child 0; TextButton gives its buttons just that one.
engine::Text* Caption(engine::Button& button) {
  return button.transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

std::vector<LanguageText> ShippedLanguages(engine::Engine& engine) {
  const auto root = engine.System<engine::Resources>().root();
  std::vector<std::string> voices;
  if (auto table = VoiceTable::Load(root / VoiceTable::kAssetPath)) voices = table->english;
  std::vector<LanguageText> languages;
  // Without a voice table English still loads, with no voice lines passed in.
  if (auto english = LanguageText::Load(root / kEnglishAsset, voices)) languages.push_back(std::move(*english));
  return languages;
}

}  // namespace content
