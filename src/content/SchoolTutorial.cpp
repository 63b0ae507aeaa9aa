// The screen the school opens behind: how to play, and the start controls.
// A first run offers one start, which plays the opening at the chair; a player
// who has seen it may skip it or watch it again. Space starts as well.
#include <string>
#include <vector>

#include "content/MenuWidgets.h"
#include "content/SchoolParts.h"
#include "content/TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/Tutorial.h"
#include "game/VELK_GameManager.h"
#include "menus/LanguageManagerGame.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

namespace content::school {

namespace {

using namespace widgets;

/// Over the HUD and the touch controls: the frozen play shows dimmed beneath it.
constexpr int kTutorialSortingOrder = kTouchControlsSortingOrder + 2;
constexpr Color kScreenColour{0.02f, 0.02f, 0.03f, 0.82f};

/// The screen's words in the order the language files list their translations.
struct Line {
  const char* name;
  Vector2 at;
  int fontSize;
  const char* words;
};
constexpr Line kLines[] = {
    {"Title", {0.0f, 250.0f}, 44, "操作说明"},
    {"Move", {0.0f, 170.0f}, 24, "W A S D 移动　　鼠标 环顾　　左 Shift 奔跑　　C 蹲下"},
    {"Use", {0.0f, 125.0f}, 24, "E 使用　　F 拿起　　T 阅读　　Tab 物品栏　　Q / Z 探身"},
    {"Struggle", {0.0f, 80.0f}, 24, "被她抓住时，交替点击鼠标左键和右键（或 A 和 D）挣脱"},
    {"Goal", {0.0f, 35.0f}, 24, "找到钥匙，恢复电力，输入密码，逃出学校。"},
    {"SpaceHint", {0.0f, -210.0f}, 22, "按空格键开始"},
};
struct StartControl {
  const char* name;
  Vector2 at;
  const char* words;
};
constexpr StartControl kNormalStart{"NormalStart", {0.0f, -100.0f}, "开始"};
constexpr StartControl kSkipStart{"Start", {-160.0f, -100.0f}, "开始（跳过开场）"};
constexpr StartControl kReplayStart{"StartIntro", {160.0f, -100.0f}, "重看开场"};

engine::Button* StartButton(Build& b, Transform* screen, const StartControl& control,
                            std::vector<engine::Ref<engine::Text>>& texts) {
  engine::Button* button = TextButton(b.scene, control.name, screen, control.at, control.words);
  button->GetComponent<engine::RectTransform>()->sizeDelta = {300.0f, 56.0f};
  if (Transform* caption = button->transform()->Find("Text")) texts.emplace_back(caption->gameObject()->GetComponent<engine::Text>());
  return button;
}

}  // namespace

void BuildTutorialScreen(Build& b, PlayerController& player, YandereController& her) {
  GameObject* screen = b.scene.CreateGameObject("Tutorial");
  screen->AddComponent<engine::RectTransform>()->Stretch();
  screen->AddComponent<engine::Canvas>()->sortingOrder = kTutorialSortingOrder;
  Fill(screen, kScreenColour);
  Transform* s = screen->transform();
  std::vector<engine::Ref<engine::Text>> texts;
  for (const Line& line : kLines) {
    texts.emplace_back(Label(b.scene, line.name, s, kCentre, line.at, {1100.0f, 48.0f}, line.words, line.fontSize));
  }

  auto* tutorial = screen->AddComponent<Tutorial>();
  tutorial->playerController = &player;
  tutorial->yandere = &her;
  tutorial->gamemanager = b.gameManager;
  engine::Button* normal = StartButton(b, s, kNormalStart, texts);
  engine::Button* skip = StartButton(b, s, kSkipStart, texts);
  engine::Button* replay = StartButton(b, s, kReplayStart, texts);
  normal->onClick.AddListener([tutorial] { tutorial->StartGame(); });
  skip->onClick.AddListener([tutorial] { tutorial->StartGame(); });
  replay->onClick.AddListener([tutorial] { tutorial->StartFromIntro(); });
  tutorial->normalStartButton = normal->gameObject();
  tutorial->startButton = skip->gameObject();
  tutorial->startIntroButton = replay->gameObject();

  // The screen's words follow the language the menu stored, as the pause menu's do.
  for (engine::Component* languages : b.scene.ComponentsOfType<LanguageManagerGame>()) {
    static_cast<LanguageManagerGame*>(languages)->TutorialText = texts;
  }
}

}  // namespace content::school
