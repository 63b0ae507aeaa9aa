// The school opens behind its tutorial screen: the player sits frozen at the
// chair and Kurune waits until a start control is used. The first run's only
// start plays the opening; a player who has seen it may skip it or watch it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SchoolLevel.h"
#include "engine/core/FileIO.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "game/Tutorial.h"
#include "menus/LanguageManagerGame.h"
#include "menus/LanguageMenu.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereTypes.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"

namespace {

// Fixture for the tutorial screen. A test calls Open first, which loads the school and fills the
// three pointers below; Offered, Click and State read through those pointers and would dereference
// null before that.
class SchoolTutorial : public contenttest::SchoolLevel {
 protected:
  // Calls World's SetUp directly instead of SchoolLevel's, so that a test can write preferences
  // before Open loads the school.
  void SetUp() override { World::SetUp(); }

  // A negative intro leaves the preference unwritten, which stands for a first run; 0 or more is
  // stored before OpenSchool, so the screen finds it when it starts. A failed ASSERT here leaves
  // this helper, not the test that called it.
  void Open(int intro) {
    if (intro >= 0) game->prefs().SetInt(Tutorial::kIntroPreference, intro);
    OpenSchool();
    tutorial = game->FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr) << "the school has no tutorial screen";
    body = player->GetComponent<PlayerController>();
    her = game->FindObjectOfType<YandereController>();
    ASSERT_TRUE(body && her);
  }
  /// The screen's start controls that show, in the order normal, skip, replay.
  std::string Offered() const {
    // Every name is followed by a space, so an expected text ends in one too: "Start StartIntro "
    // means skip and replay show and the normal start does not.
    std::string shown;
    for (engine::GameObject* control : {tutorial->normalStartButton.get(), tutorial->startButton.get(),
                                        tutorial->startIntroButton.get()}) {
      if (control && control->activeInHierarchy()) shown += control->name() + " ";
    }
    return shown;
  }
  // Invokes the button's handler directly, without a pointer event, so the visibility check has to
  // stand in for what a real click would need.
  void Click(engine::GameObject* control) {
    ASSERT_TRUE(control && control->activeInHierarchy());
    control->GetComponent<engine::Button>()->onClick.Invoke();
  }
  AIState State() const { return her->aI->currentState; }

  Tutorial* tutorial = nullptr;
  PlayerController* body = nullptr;
  YandereController* her = nullptr;
};

TEST_F(SchoolTutorial, TheFirstRunWaitsFrozenBehindTheScreenAndSpacePlaysTheOpening) {
  Open(-1);
  EXPECT_EQ(Offered(), "NormalStart ");
  // Three seconds without input show that the wait does not run out by itself.
  game->RunSeconds(3.0f);
  EXPECT_FALSE(body->controllable);
  EXPECT_FALSE(m->uiInteractive) << "no pause or inventory behind the screen";
  EXPECT_TRUE(body->boundedInChair);
  EXPECT_FALSE(her->isActive) << "she waits for the start";
  EXPECT_NE(State(), AIState::Intro);

  Tap("Space");
  // The tap has to be handled and Kurune has to take a step before her state can read Intro.
  game->RunFrames(2);
  // The first start records the opening as seen, which is what makes a later run offer skip and
  // replay.
  EXPECT_EQ(game->prefs().GetInt(Tutorial::kIntroPreference), 1);
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  EXPECT_TRUE(m->uiInteractive);
  EXPECT_TRUE(her->isActive);
  EXPECT_EQ(State(), AIState::Intro) << "her first step starts the opening";
  game->RunSeconds(5.0f);
  EXPECT_TRUE(body->boundedInChair) << "the opening keeps the player tied";
  EXPECT_FALSE(body->controllable);
}

TEST_F(SchoolTutorial, ALaterRunOffersSkipAndReplayAndTheSkipFreesThePlayerWhileSheSearches) {
  Open(1);
  EXPECT_EQ(Offered(), "Start StartIntro ");
  game->RunSeconds(1.0f);
  Click(tutorial->startButton);
  // The ties are gone as soon as the handler returns, while control is checked a second later,
  // once the chair has handed it back.
  EXPECT_FALSE(body->boundedInChair);
  game->RunSeconds(1.0f);
  EXPECT_TRUE(body->controllable) << "the chair hands control back";
  EXPECT_TRUE(m->uiInteractive);
  EXPECT_EQ(State(), AIState::Searching);
  EXPECT_FALSE(her->isActive) << "she sleeps until the first door is unlocked";
}

TEST_F(SchoolTutorial, TheReplayControlPlaysTheOpeningAgain) {
  Open(1);
  game->RunSeconds(1.0f);
  Click(tutorial->startIntroButton);
  game->RunFrames(2);
  EXPECT_TRUE(her->isActive);
  EXPECT_EQ(State(), AIState::Intro);
  EXPECT_TRUE(body->boundedInChair);
  EXPECT_EQ(game->prefs().GetInt(Tutorial::kIntroPreference), 1);
}

TEST_F(SchoolTutorial, InEnglishEveryWordOfTheScreenIsTranslated) {
  // Has to be stored before Open, so that the language is already chosen when the school's texts
  // are filled.
  game->prefs().SetInt(LanguageMenu::kLanguagePreference, 1);
  Open(-1);
  auto* languages = game->FindObjectOfType<LanguageManagerGame>();
  ASSERT_NE(languages, nullptr);
  ASSERT_FALSE(languages->TutorialText.empty());
  // One text object is expected per tutorial entry, so a label without an entry, or an entry
  // without a label, shows up as a difference in size.
  EXPECT_EQ(languages->TutorialText.size(), languages->languages.at(0).tutorial.size());
  EXPECT_EQ(languages->TutorialText.front()->text, "How to play");
  EXPECT_FALSE(log.Contains("tutorial")) << "no entry is missing";
}

// A replay of the school must not hang on what the player's earlier runs left
// in the preferences: each script run from the school's start says whether
// the opening was seen, and starts at the tutorial screen.
TEST(SchoolScripts, EveryScriptPlayedFromTheSchoolsStartSaysWhetherTheOpeningWasSeenAndStartsWithSpace) {
  // Counts the scripts that were really checked; without the minimum at the end, an empty or moved
  // folder would pass.
  int scripts = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets/scripts")) {
    // A file that cannot be read becomes an empty text and is then passed over like a script for
    // another scene.
    const std::string text = engine::ReadFile(file.path()).value_or("");
    if (text.find("--scene School") == std::string::npos) continue;
    ++scripts;
    std::vector<engine::ScriptPreference> preferences;
    engine::InputScriptError error;
    const auto events = engine::ParseInputScript(text, &error, &preferences);
    ASSERT_TRUE(events) << file.path() << ":" << error.line << ": " << error.message;
    bool intro = false;
    for (const auto& preference : preferences) intro = intro || preference.name == Tutorial::kIntroPreference;
    EXPECT_TRUE(intro) << file.path().filename() << " does not say whether the opening was seen";
    // Stops here on a script without events, because front() on an empty vector is undefined.
    ASSERT_FALSE(events->empty());
    EXPECT_EQ(engine::FormatInputEvent(events->front()), "0 tap Space") << file.path().filename();
  }
  EXPECT_GE(scripts, 3);
}

}  // namespace
