#pragma once
// One extra language the designers supply beside the scenes' own (base) texts:
// its menu, tutorial, room-sign and note texts and the translations of her
// voice lines, each list in the order of the widgets or lines it relabels.
// Languages are data files (assets/languages/<name>.json):
//
//   { "languageName": "English", "mainMenu": [ ... ], "tutorial": [ ... ],
//     "roomSigns": [ ... ], "messages": [ ... ], "tips": [ ... ],
//     "loadingScreen": [ ... ] }
//
// The loading scene has no level's language manager: it takes its tips and its
// own texts ("loadingScreen": the prompt, the tips' prefix, the level's
// description) from the chosen language as it is built.
//
// "dialogues" may be left out: the language then speaks the voice table's own
// translations of that language (the lines' `translationMap` indexes them).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Resources.h"

class LanguageText {
 public:
  static constexpr const char* kAssetFolder = "languages";

  std::string languageName;
  std::vector<std::string> dialogues;
  std::vector<std::string> mainMenu;
  std::vector<std::string> tutorial;
  std::vector<std::string> roomSigns;
  std::vector<std::string> messages;
  /// The loading screen's tips, in the scene's order, and its own texts.
  std::vector<std::string> tips;
  std::vector<std::string> loadingScreen;
  /// Optional fonts the scene gives the language: for its texts and for the room signs.
  std::shared_ptr<const engine::Font> font;
  std::shared_ptr<const engine::Font> fontAsset;

  /// The language in `text`; nothing (and a log line naming `source`) when it is
  /// not one. `voiceDialogues` serves when the file has no "dialogues".
  static std::optional<LanguageText> FromJson(std::string_view text, const std::string& source,
                                              const std::vector<std::string>& voiceDialogues);
  static std::optional<LanguageText> Load(const std::filesystem::path& file,
                                          const std::vector<std::string>& voiceDialogues);
};

/// The place in `languages` of the extra language the "Language" preference
/// names; -1 for the scenes' own texts (0 or unset), and -1 with a log line for
/// a number past the languages there are.
int ChosenLanguageIndex(const engine::PlayerPrefs& prefs, std::size_t languages);

/// Entry `index` of `list`, or nothing (with a log line naming `what`) when it has none.
const std::string* LanguageEntry(const std::vector<std::string>& list, int index, const std::string& what);
