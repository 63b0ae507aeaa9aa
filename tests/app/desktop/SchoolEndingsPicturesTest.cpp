// Pictures of the school's scenes, drawn in a window under a private Xvfb: the
// opening with Kurune before the chair and her line as a subtitle, the
// struggle's two quick-time buttons, the dead panel, the ending camera outside
// the exit with the completion panel, and the bad ending's fatality at the
// chair. Pictures go to the test's temporary folder; set KURUNE_SCREENSHOT_DIR
// to keep them (docs/screenshots/scene-*.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../../content/AimAt.h"
#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/Tutorial.h"
#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"
#include "player/sequences/CameraMotionController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YandereMoodController.h"

namespace {

using engine::Vector3;

/// The hall "E1": the player at its middle, she a step and a half in front.
const Vector3 kPlayerFeet{52.0f, 0.0f, 14.0f};
const Vector3 kHerFeet{50.6f, 0.0f, 14.0f};

class ScenePictures : public apptest::WindowedLevel {
 protected:
  void Open(int intro) {
    OpenLevel(content::kSchoolScene, 1280, 720);
    if (!engine_) return;
    engine_->prefs().SetInt(Tutorial::kIntroPreference, intro);
    her_ = engine_->FindObjectOfType<YandereController>();
    player_ = engine_->FindObjectOfType<PlayerController>();
    m_ = VELK_GameManager::instance;
    ASSERT_TRUE(her_ && player_ && m_);
  }
  /// Frames until `done`, at most `frames`; whether it came.
  bool StepUntil(int frames, const std::function<bool()>& done) {
    for (int frame = 0; frame < frames && !done(); ++frame) Step(1);
    return done();
  }
  void Keep(const app::Picture& picture, const std::string& name) {
    ASSERT_TRUE(app::WritePng(folder_.path() / name, picture));
    if (const char* keep = std::getenv("KURUNE_SCREENSHOT_DIR"); keep && *keep) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(folder_.path() / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  CameraMotionController* Rig() const { return engine_->FindObjectOfType<CameraMotionController>(); }

  enginetest::TempFolder folder_;
  YandereController* her_ = nullptr;
  PlayerController* player_ = nullptr;
  VELK_GameManager* m_ = nullptr;
};

TEST_F(ScenePictures, TheOpeningShowsHerBeforeTheChairWithHerLineAsASubtitle) {
  Open(0);
  if (!engine_) return;
  Step(5);
  schooltest::StartFromTutorial(*engine_);
  const engine::Text* subtitle = her_->GetComponent<YandereFacialControl>()->subTitle.get();
  // Past her first line, with the eyes open on her.
  ASSERT_TRUE(StepUntil(900, [&] { return her_->currentCount > 3; }));
  Step(30);
  ASSERT_FALSE(subtitle->text.empty());
  const app::Picture opening = Draw();
  Keep(opening, "scene-opening.png");
  EXPECT_GT(apptest::MeanBrightness(opening, {320, 120, 640, 400}), 8.0) << "the eyes are open on her";
}

TEST_F(ScenePictures, TheStruggleShowsTheTwoQuickTimeButtons) {
  Open(1);
  if (!engine_) return;
  schooltest::SkipOpening(*engine_);
  her_->isActive = false;
  Step(10);
  her_->GetComponent<engine::NavMeshAgent>()->Warp(kHerFeet);
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), kPlayerFeet, {kHerFeet.x, 1.3f, kHerFeet.z}));
  // Her stab as the player's body takes it: frozen, turned to her, and the struggle begins.
  player_->BeingAttacked();
  ASSERT_TRUE(StepUntil(120, [&] { return !m_->quickTimeButtons.empty() && m_->quickTimeButtons[0]->activeSelf(); }))
      << "no struggle buttons";
  Step(2);
  const app::Picture struggle = Draw();
  Keep(struggle, "scene-struggle.png");
}

TEST_F(ScenePictures, TheDeadPanelFollowsTheDeath) {
  Open(1);
  if (!engine_) return;
  schooltest::SkipOpening(*engine_);
  her_->isActive = false;
  Rig()->PlayDieAnim();
  ASSERT_TRUE(StepUntil(600, [&] { return m_->PlayerDeadPanel->activeSelf(); }));
  Step(2);
  const app::Picture dead = Draw();
  Keep(dead, "scene-dead-panel.png");
  EXPECT_GT(apptest::MeanBrightness(dead, {440, 180, 400, 120}), 4.0) << "its words show";
}

TEST_F(ScenePictures, TheGoodEndingShowsTheEscapeOutsideTheExitWithTheCompletionPanel) {
  Open(1);
  if (!engine_) return;
  schooltest::SkipOpening(*engine_);
  her_->isActive = false;
  m_->GoodEnding();
  ASSERT_TRUE(StepUntil(600, [&] { return m_->CompletePanel->activeSelf(); }));
  Step(2);
  const app::Picture escape = Draw();
  Keep(escape, "scene-good-ending.png");
  EXPECT_EQ(m_->bottomCompletionText->text, "好的结局");
}

TEST_F(ScenePictures, TheBadEndingsFatalityAtTheChair) {
  Open(1);
  if (!engine_) return;
  schooltest::SkipOpening(*engine_);
  // Caught for the second time: tied to the chair again, and she comes back to it.
  player_->numberOfTimesKidnapped = 1;
  player_->canBeKidnapped = true;
  player_->boundedInChair = true;
  Rig()->SittingInChair();
  ASSERT_TRUE(StepUntil(1200, [&] { return her_->currentCount > 2; })) << "her second line starts the fatality";
  // The cut, then the blood pool under the chair.
  ASSERT_TRUE(StepUntil(600, [&] { return Rig()->bloodPoodle->activeSelf(); }));
  Step(60);
  const app::Picture fatality = Draw();
  Keep(fatality, "scene-bad-ending-fatality.png");
  EXPECT_TRUE(Rig()->isFollowingDecapitateCam);
}

}  // namespace
