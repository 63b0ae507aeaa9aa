/*
 * Stores a language choice and rewrites the menu's labels from it, at the start as well as on a
 * button press.
 */
#include "menus/LanguageMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void LanguageMenu::Start() {
  engine()->time().setTimeScale(1.0f);
  // A missing field still adds an empty text, so `baseTexts_[i]` always belongs to
  // `textFields[i]`.
  for (const engine::Ref<engine::Text>& field : textFields) baseTexts_.push_back(field ? field->text : std::string());
  engine::Log::Info("language auto");
  ChangeLanguage(engine()->prefs().GetInt(kLanguagePreference, kFirstVisitLanguage));
}

void LanguageMenu::ChangeLanguage(int index) {
  if (menuCamAnim) menuCamAnim->setEnabled(true);
  engine()->prefs().SetInt(kLanguagePreference, index);
  const LanguageText* language = nullptr;
  if (index > static_cast<int>(languages.size())) {
    engine::Log::Error("Language: there is no language " + std::to_string(index) + "; the menu keeps its own texts");
  } else if (index >= 1) {
    language = &languages[static_cast<std::size_t>(index - 1)];
  }
  for (std::size_t i = 0; i < textFields.size(); ++i) {
    if (!textFields[i]) continue;
    // Starting from the base text keeps a label the new language lacks from showing the previous
    // language's.
    const std::string* text = &baseTexts_[i];
    if (language) {
      if (const std::string* translated = LanguageEntry(language->mainMenu, static_cast<int>(i), language->languageName + " mainMenu"))
        text = translated;
    }
    textFields[i]->text = *text;
  }
  gameObject()->SetActive(false);
}
