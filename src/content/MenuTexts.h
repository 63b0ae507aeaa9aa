#pragma once
// The one ordered list of menu texts: the main menu's fields and the pause
// menu's labels of each level take their place in it, so a language's
// "mainMenu" list relabels both. A list shorter than this leaves the rest in
// the scenes' own language.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/LanguageText.h"

namespace content {

enum class MenuText {
  NewGame, LoadGame, Language, Quit, ChooseDifficulty, Back, Load, Delete, LoadBack, NoSaves, Loading,
  Paused, Resume, Save, Options, MainMenu, PauseQuit,
  // The difficulty toggles, Easy to Practice.
  Easy, Normal, Hard, Practice,
  // The options screen of the menu and of the pause menu, and its duplicate-key prompt.
  OptionsHeading, Volume, Sensitivity, ShadowDistance, Grain, Bloom, MotionBlur, AmbientOcclusion, Fullscreen,
  Resolution, Quality, Antialiasing, Anisotropic, TextureQuality, BlendWeights, VSync, ShadowResolution,
  ShadowQuality, ShadowCascades, ShadowProjection, Apply, OptionsBack, Overwrite, KeepKey,
  // The touch controls' words.
  TouchUse, TouchRun, TouchCrouch, TouchZoom, TouchPause, TouchLeft, TouchRight,
  // The title's two publisher buttons and the game's own pages behind them.
  Privacy, Contact, PrivacyHeading, PrivacyBody, ContactHeading, ContactBody, PanelClose,
  Count
};

/// Widgets by their place in the list; places a scene does not show stay empty.
struct MenuTextFields {
  std::vector<engine::Ref<engine::Text>> fields{static_cast<std::size_t>(MenuText::Count)};
  engine::Text* Set(MenuText place, engine::Text* text) {
    fields[static_cast<std::size_t>(place)] = text;
    return text;
  }
};

/// The caption of a text button (its first child).
engine::Text* Caption(engine::Button& button);

/// The shipped extra languages (English), their voice lines from her voice table.
std::vector<LanguageText> ShippedLanguages(engine::Engine& engine);

}  // namespace content
