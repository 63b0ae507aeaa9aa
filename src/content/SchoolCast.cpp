// Who is in the school and what Kurune's mind looks up around her: the player
// at the chair, Kurune herself from her prefab with her links to the player and
// to the level's waypoints and stalk points, the run's game data, the sound
// director with its sources, and the subtitle line her voice writes to.
#include "content/PlayerPrefab.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolHud.h"
#include "content/SchoolParts.h"
#include "content/SchoolStateClock.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "yandere/ai/RandomSpawner.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/AISpawner.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YandereMindWatch.h"
#include "yandere/ai/YanderePrefab.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/WaypointGroup.h"

namespace content::school {

using engine::GameObject;
using engine::Vector3;

namespace {

/// The subtitle sits low in the middle of the screen, in pixels of the canvas.
constexpr engine::Vector2 kSubtitlePlace{0.0f, 140.0f};
constexpr engine::Vector2 kSubtitleSize{1100.0f, 80.0f};
constexpr int kSubtitleFontSize = 30;

engine::AudioSource* Source(Build& b, GameObject& director, const char* name, bool loop) {
  auto* source = b.scene.CreateGameObject(name, director.transform())->AddComponent<engine::AudioSource>();
  source->loop = loop;
  // The beds run silent from the start; the director only moves their volume.
  source->playOnAwake = loop;
  source->volume = 0.0f;
  return source;
}

void BuildSoundDirector(Build& b, YandereController& her) {
  GameObject* object = b.scene.CreateGameObject("SoundManager");
  auto* ambient = object->AddComponent<engine::AudioSource>();
  ambient->loop = true;
  auto* director = object->AddComponent<SoundManager>();
  director->aicontroller = &her;
  director->wordsSource = Source(b, *object, "words", false);
  director->music = Source(b, *object, "music", true);
  director->danger = Source(b, *object, "danger", true);
  director->misc = Source(b, *object, "misc", false);
}

engine::Text* BuildSubtitle(Build& b) {
  GameObject* canvas = b.scene.CreateGameObject("Subtitles");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>();
  GameObject* line = b.scene.CreateGameObject("SubTitle", canvas->transform());
  line->AddComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, kSubtitlePlace, kSubtitleSize);
  auto* text = line->AddComponent<engine::Text>();
  text->fontSize = kSubtitleFontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = {0.95f, 0.9f, 0.92f, 1};
  return text;
}

constexpr const char* kIntroPlace = "YandereIntroPos";
constexpr const char* kGoAndResetPlace = "GoAndResetPoint";
constexpr const char* kGetUpPlace = "GetUpFromSleepPosition";

YandereController* BuildKurune(Build& b, PlayerController& player) {
  const std::filesystem::path assets = b.scene.engine()->System<engine::Resources>().root();
  GameObject* her = yandere_prefab::YanderePrefab(assets).Build(b.scene);
  // She wakes in front of the chair for the opening; the level's spawner has that one start.
  engine::Transform* introPos = b.places->Find(kIntroPlace);
  auto* spawner = b.scene.CreateGameObject("AISpawner")->AddComponent<AISpawner>();
  spawner->AIenemy = her;
  spawner->randomPositions.emplace_back(introPos);
  if (introPos) her->transform()->setPosition(introPos->position());
  // The game manager's spawner sends her to one of her hunting starts once her opening ends.
  auto* restart = spawner->gameObject()->AddComponent<RandomSpawner>();
  restart->aIEnemy = her->transform();
  for (const std::string& start : b.layout.yandereStarts) restart->randomPositions.emplace_back(b.places->Find(start));
  // Each start has the spot of the same index where she counts for hide-and-seek.
  for (const std::string& spot : b.layout.hideAndSeekSpots) restart->hideAndSeekPos.emplace_back(b.places->Find(spot));
  if (b.gameManager) b.gameManager->spawner = restart;

  auto* ai = her->GetComponent<YandereAI>();
  auto* controller = her->GetComponent<YandereController>();
  ai->player = &player;
  ai->Waypoints = b.waypoints->gameObject()->GetComponent<WaypointGroup>();
  ai->stalkPoints = b.stalkPoints->gameObject()->GetComponent<StalkPointGroup>();
  controller->settings.playerHead = player.playerHeadPos;
  controller->settings.yandereIntroPos = introPos;
  // Out of the registry into the hall when her opening ends; back by the chair's side after her sleep.
  controller->settings.goAndResetPoint = b.places->Find(kGoAndResetPlace);
  controller->settings.getUpFromSleepPosition = b.places->Find(kGetUpPlace);
  controller->settings.spawner = restart;
  // Her gift is the level's health bottle: the interaction ray finds it in her hand.
  controller->settings.healthBottlePrefab = b.scene.engine()->prefabs().Find(kHealthBottleTemplate);
  her->AddComponent<SchoolStateClock>();
  her->AddComponent<YandereMindWatch>();
  // She sleeps until the tutorial screen's start wakes her for the opening.
  return controller;
}

}  // namespace

void BuildPlayerAndYandere(Build& b) {
  const LayoutPlace* chair = b.layout.FindPlace("Chair");
  GameObject* body = PlayerPrefab().Build(b.scene);
  body->transform()->setPosition(chair->at + Vector3(0, 1.0f, 0));
  auto* player = body->GetComponent<PlayerController>();
  VELK_GameManager& manager = BuildGameManagerAndHud(b.scene, *body);
  b.gameManager = &manager;
  body->GetComponent<HealthManager>()->HealthText = manager.HealthText;
  BuildHandLights(b, *body, manager);

  YandereController* her = BuildKurune(b, *player);
  BuildChairScene(b, *body);
  BuildSoundDirector(b, *her);
  her->GetComponent<YandereFacialControl>()->subTitle = BuildSubtitle(b);
  BuildTutorialScreen(b, *player, *her);
  // A run started from the menu brings its own game data; this copy then removes itself.
  b.scene.CreateGameObject("GameData")->AddComponent<GameData>();
}

}  // namespace content::school
