#pragma once
// The main menu's language page: it stores the player's choice in "Language"
// (0 the scenes' own texts, n the n-th extra language) and relabels the menu.
// The menu keeps its own texts so that choosing 0 brings them back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "menus/LanguageText.h"

class LanguageMenu : public engine::Component {
 public:
  static constexpr const char* kLanguagePreference = "Language";
  /// An unset choice starts the menu in the first extra language.
  static constexpr int kFirstVisitLanguage = 1;

  std::vector<LanguageText> languages;
  std::vector<engine::Ref<engine::Text>> textFields;
  /// The menu camera's move, started when a language is chosen.
  engine::Ref<engine::Component> menuCamAnim;

  void Start() override;
  /// The language buttons: store the choice, relabel, hide the language page.
  void ChangeLanguage(int index);

 private:
  std::vector<std::string> baseTexts_;
};
