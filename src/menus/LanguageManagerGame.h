#pragma once
// A level's texts in the language chosen in the menu: at the start it relabels
// the tutorial, the pause menu and the room signs and gives her voice lines
// their translated subtitles; afterwards it serves the note texts. A level
// started without a choice keeps the scenes' own texts.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/Roles.h"
#include "menus/LanguageText.h"

class YandereFacialControl;
struct LipSyncVoice;

class LanguageManagerGame : public LanguageManagerRole {
 public:
  static inline LanguageManagerGame* instance = nullptr;

  std::vector<LanguageText> languages;
  /// The note texts of the base language, by note number.
  std::vector<std::string> messages;
  std::vector<engine::Ref<engine::Text>> TutorialText;
  /// The pause menu's labels, in the order of the menu's own list.
  std::vector<engine::Ref<engine::Text>> mainMenuText;
  std::vector<engine::Ref<engine::TextMesh>> roomSigns;
  /// One per room sign: its place in a language's `roomSigns`.
  std::vector<int> roomSignMapping;
  /// Found before the first frame when not set.
  engine::Ref<YandereFacialControl> yandereDialogues;
  bool hasDifferentLang = false;
  /// -1: the base language.
  int currentLanguageIndex = -1;

  ~LanguageManagerGame() override;
  void Start() override;

  /// Note text `index` in the current language; "" with a log line when there is none.
  std::string GetMessageAtIndex(int index) const override;
  /// Voice-line text `index` of the current language; nothing (the base text stays)
  /// for the base language or an index the language lacks.
  std::optional<std::string> GetDialogueAtIndex(int index) const;
  /// The current language's font; none for the base language or a language without one.
  std::shared_ptr<const engine::Font> GetTextFont() const;

 private:
  const LanguageText& current() const;
  void Relabel(const LanguageText& language);
  void TranslateVoices();
  void Translate(LipSyncVoice& line) const;
};
