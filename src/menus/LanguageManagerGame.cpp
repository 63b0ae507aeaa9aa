/*
 * Applies the stored language choice to a level once, in `Start`, and then answers lookups.
 * `ChosenLanguageIndex` turns the preference into a place in `languages`; with -1 nothing is
 * relabelled and the getters fall back to the base language. Text lookups go through
 * `LanguageEntry`, whose null result leaves a widget or voice line as it was.
 */
#include "menus/LanguageManagerGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "yandere/ai/YandereFacialControl.h"

namespace {

// Sets each widget to the same-numbered entry of `texts`; a widget the list has no entry for keeps its text.
template <class Widget>
void Relabel(const std::vector<engine::Ref<Widget>>& widgets, const std::vector<std::string>& texts,
             const std::string& what) {
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (!widgets[i]) continue;
    if (const std::string* text = LanguageEntry(texts, static_cast<int>(i), what)) widgets[i]->text = *text;
  }
}

}  // namespace

LanguageManagerGame::~LanguageManagerGame() {
  // Another manager may have taken `instance` in its own `Start` by now; only the one still
  // registered clears it.
  if (instance == this) instance = nullptr;
}

void LanguageManagerGame::Start() {
  instance = this;
  if (!yandereDialogues) yandereDialogues = engine()->FindObjectOfType<YandereFacialControl>();
  const int chosen = ChosenLanguageIndex(engine()->prefs(), languages.size());
  // `currentLanguageIndex` stays -1 here, so `current()` must not be called without checking it
  // first.
  if (chosen < 0) return;
  hasDifferentLang = true;
  currentLanguageIndex = chosen;
  Relabel(current());
  TranslateVoices();
}

const LanguageText& LanguageManagerGame::current() const {
  // Needs an index of 0 or more: -1 would turn into a huge unsigned position.
  return languages[static_cast<std::size_t>(currentLanguageIndex)];
}

// The leading `::` picks the template above, which this method's own name would otherwise hide.
void LanguageManagerGame::Relabel(const LanguageText& language) {
  ::Relabel(TutorialText, language.tutorial, language.languageName + " tutorial");
  ::Relabel(mainMenuText, language.mainMenu, language.languageName + " mainMenu");
  for (std::size_t i = 0; i < roomSigns.size(); ++i) {
    if (!roomSigns[i]) continue;
    if (i >= roomSignMapping.size()) {
      engine::Log::Error("Language: room sign " + std::to_string(i) + " has no mapping; it keeps its text");
      continue;
    }
    // The sign's number is not its text's number: if `roomSignMapping[3]` is 1, sign 3 takes
    // `roomSigns[1]`. The font changes only along with the text.
    if (const std::string* text = LanguageEntry(language.roomSigns, roomSignMapping[i], language.languageName + " roomSigns")) {
      roomSigns[i]->text = *text;
      if (language.fontAsset) roomSigns[i]->font = language.fontAsset;
    }
  }
}

void LanguageManagerGame::TranslateVoices() {
  if (!yandereDialogues) {
    engine::Log::Warning("Language: no yandere face in the level; her lines keep their own subtitles");
    return;
  }
  // The lines are changed in place through pointers to the face's own lists; copies of the groups
  // would lose the translations.
  YandereFacialControl& face = *yandereDialogues;
  // The opening and the bad ending are read too: without them a player who chose
  // another language would follow the whole story in the base one.
  for (std::vector<LipSyncVoice>* group : {&face.voices, &face.there, &face.youAreInRoom, &face.foundYou, &face.dontHide,
                                           &face.angryVoice, &face.heyyou, &face.iwillpunish, &face.linkedVoices,
                                           &face.notHere, &face.introVoices, &face.badEndingVoices}) {
    for (LipSyncVoice& line : *group) Translate(line);
  }
  Translate(face.notAllow);
}

// A line marked -1 has no translation and keeps its subtitle in every group.
void LanguageManagerGame::Translate(LipSyncVoice& line) const {
  if (line.translationMap < 0) return;
  if (const std::string* text = LanguageEntry(current().dialogues, line.translationMap, current().languageName + " dialogues"))
    line.voiceline = *text;
}

std::string LanguageManagerGame::GetMessageAtIndex(int index) const {
  const std::vector<std::string>& list = currentLanguageIndex < 0 ? messages : current().messages;
  const std::string* text = LanguageEntry(list, index, "the note texts");
  return text ? *text : std::string();
}

std::optional<std::string> LanguageManagerGame::GetDialogueAtIndex(int index) const {
  // A negative index is turned away before `LanguageEntry`, so a line without a translation logs
  // no error.
  if (currentLanguageIndex < 0 || index < 0) return std::nullopt;
  const std::string* text = LanguageEntry(current().dialogues, index, current().languageName + " dialogues");
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::shared_ptr<const engine::Font> LanguageManagerGame::GetTextFont() const {
  return currentLanguageIndex < 0 ? nullptr : current().font;
}
