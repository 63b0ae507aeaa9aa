/*
 * Builds the loading screen's objects in code and hands them to the components that run it. The
 * words are settled first: built-in ones, replaced one by one where the chosen language has its
 * own. SceneLoader then receives the background, the level's entry, the name and description
 * texts, the spinner, the prompt, the tips and the fade panel, so it is the one place where all
 * the parts meet. The canvas's children are created from back to front, the background first and
 * the fade panel last.
 */
#include "content/LoadingScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/MenuTexts.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/TipsManager.h"
#include "kit/FadePanelControl.h"
#include "persistence/Spinner.h"
#include "persistence/saves/SceneLoader.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

constexpr const char* kSchoolDescription = "夜里的学校。找到钥匙，恢复电力，在她找到你之前逃出去。";
constexpr const char* kSpinnerSprite = "Icons/UI/Save";
// The plain backdrop stays for a level without a picture of its own.
constexpr const char* kBackdropSprite = "Backgrounds/Loading";
constexpr const char* kSchoolBackground = "Backgrounds/School";
constexpr const char* kTipPrefix = "提示";
constexpr float kTipTime = 4.0f;
// Tip 0 doubles as the one a repeated draw shows, so it is the one every player should read.
constexpr const char* kTips[] = {
    "被她抓住时，左右交替快速点击才能挣脱。",
    "她听得见开门的声音。她在附近时，别碰门。",
    "躲进储物柜或课桌后面，她也许会走过去。",
    "每把钥匙都写着房间的名字。",
    "储藏室的总电闸要先解开电路谜题才能合上。",
    "黑板上的数字连起来，就是出口的密码。",
    "走进某些地方时，游戏会自动存档。",
    "手电筒的电池会耗尽，看到电池就捡起来。",
};
constexpr engine::Color kTextColour{0.92f, 0.9f, 0.88f, 1.0f};

// The places of a language's "loadingScreen" texts.
enum class LoadingScreenText { Prompt, TipPrefix, SchoolDescription };

/// The screen's texts, in the chosen language where it gives them.
struct LoadingTexts {
  // The members start out with the built-in words, so a LoadingTexts is complete even if no
  // language is applied to it.
  std::string prompt = kLoadingPrompt;
  std::string tipPrefix = kTipPrefix;
  std::string schoolDescription = kSchoolDescription;
  std::vector<std::string> tips{std::begin(kTips), std::end(kTips)};
};

// Starts from the built-in words and overwrites only what the language provides. A negative index
// means that no language applies, and the built-in words are returned unchanged.
LoadingTexts TextsInChosenLanguage(engine::Engine& engine) {
  LoadingTexts texts;
  const std::vector<LanguageText> languages = ShippedLanguages(engine);
  const int chosen = ChosenLanguageIndex(engine.prefs(), languages.size());
  if (chosen < 0) return texts;
  // The index is used directly, so it has to lie below the size passed to ChosenLanguageIndex.
  const LanguageText& language = languages[static_cast<std::size_t>(chosen)];
  // A null from LanguageEntry leaves the text as it was. The last argument is a label made of the
  // language's name and the list's: for a language named English, "English tips".
  auto translate = [&language](std::string& text, const std::vector<std::string>& list, int index, const char* what) {
    if (const std::string* translated = LanguageEntry(list, index, language.languageName + what)) text = *translated;
  };
  const auto screen = [&](std::string& text, LoadingScreenText place) {
    // The enum's value is the index into the list: Prompt reads entry 0, TipPrefix 1 and
    // SchoolDescription 2. A value inserted between them would shift the entries read after it.
    translate(text, language.loadingScreen, static_cast<int>(place), " loadingScreen");
  };
  screen(texts.prompt, LoadingScreenText::Prompt);
  screen(texts.tipPrefix, LoadingScreenText::TipPrefix);
  screen(texts.schoolDescription, LoadingScreenText::SchoolDescription);
  // The built-in list sets the number of tips. A language with only five of the eight keeps the
  // built-in words for the last three, and entries past the eighth are not read.
  for (std::size_t i = 0; i < texts.tips.size(); ++i) translate(texts.tips[i], language.tips, static_cast<int>(i), " tips");
  return texts;
}

GameObject* Placed(Scene& scene, const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Place(anchor, at, size);
  return object;
}

engine::Text* Words(GameObject* object, const std::string& words, int fontSize) {
  auto* text = object->AddComponent<engine::Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kTextColour;
  return text;
}

}  // namespace

void BuildLoadingScene(Scene& scene) {
  // Lives until the function returns, so everything below is created and wired inside the scope.
  engine::Engine::BuildScope scope(*scene.engine());
  GameObject* camera = scene.CreateGameObject("MainCamera");
  camera->setTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();

  GameObject* canvas = scene.CreateGameObject("LoadingCanvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* c = canvas->transform();
  GameObject* background = scene.CreateGameObject("Background", c);
  background->AddComponent<engine::RectTransform>()->Stretch();
  auto* backgroundImage = background->AddComponent<engine::Image>();
  engine::Resources& resources = scene.engine()->System<engine::Resources>();
  backgroundImage->sprite = resources.LoadSprite(kBackdropSprite);

  const LoadingTexts texts = TextsInChosenLanguage(*scene.engine());
  auto* loader = scene.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
  loader->backgroundImg = backgroundImage;
  // Pairs the scene's name with its description and picture. A further level would need an entry
  // of its own here.
  loader->sceneInfos.emplace_back(kSchoolScene, texts.schoolDescription, resources.LoadSprite(kSchoolBackground));
  // Both texts start empty; the loader holds them together with the entry whose words belong in
  // them.
  loader->sceneName = Words(Placed(scene, "SceneName", c, {0.5f, 0.5f}, {0.0f, 140.0f}, {900.0f, 80.0f}), "", 52);
  loader->sceneDescription =
      Words(Placed(scene, "SceneDescription", c, {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 60.0f}), "", 26);
  // Anchored to the bottom right corner, so the offset moves it 90 units left and 90 up from there
  // whatever the screen's size.
  GameObject* indicator = Placed(scene, "LoadingIndicator", c, {1.0f, 0.0f}, {-90.0f, 90.0f}, {80.0f, 80.0f});
  // A child of its own, so that the turning applies to the picture and leaves the indicator around
  // it still.
  GameObject* spinner = Placed(scene, "Spinner", indicator->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
  auto* spinnerImage = spinner->AddComponent<engine::Image>();
  spinnerImage->sprite = resources.LoadSprite(kSpinnerSprite);
  auto* spin = spinner->AddComponent<Spinner>();
  spin->RotateSpeed = 180.0f;
  loader->SpinnerGO = spin;
  GameObject* prompt = Placed(scene, "ManualSwitchText", c, {0.5f, 0.0f}, {0.0f, 90.0f}, {700.0f, 60.0f});
  Words(prompt, texts.prompt, 30);
  // Shown only once the level is ready, never in the frames before.
  prompt->SetActive(false);
  loader->manuallySwitchText = prompt;
  loader->SwitchManually = true;

  GameObject* tip = Placed(scene, "TipText", c, {0.5f, 0.0f}, {0.0f, 170.0f}, {1000.0f, 50.0f});
  auto* tips = scene.CreateGameObject("TipsManager")->AddComponent<TipsManager>();
  tips->Tips = texts.tips;
  tips->TipsText = Words(tip, "", 26);
  tips->TipPrefix = texts.tipPrefix;
  tips->TipTime = kTipTime;
  loader->tipsManager = tips;

  GameObject* fade = scene.CreateGameObject("FadePanel", c);
  fade->AddComponent<engine::RectTransform>()->Stretch();
  auto* fadeImage = fade->AddComponent<engine::Image>();
  // Black with zero alpha: the panel covers the whole screen but starts out invisible, and a fade
  // only has to change the alpha.
  fadeImage->color = {0.0f, 0.0f, 0.0f, 0.0f};
  // The panel stretches over everything, so it must not catch the pointer.
  fadeImage->raycastTarget = false;
  auto* fadeControl = fade->AddComponent<kit::FadePanelControl>();
  fadeControl->fadeImage = fadeImage;
  loader->fadeController = fadeControl;
}

}  // namespace content
