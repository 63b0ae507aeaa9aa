// The school's room signs and note texts, in the scenes' own language and in
// the English the menu may have chosen.
#include <gtest/gtest.h>

#include <filesystem>

#include "../player/TestWorld.h"
#include "content/School.h"
#include "engine/ui/Resources.h"
#include "engine/ui/TextMesh.h"
#include "menus/LanguageManagerGame.h"
#include "menus/LanguageMenu.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace contenttest {
namespace {

// Builds the school with or without a language preference and compares its sign and note texts
// with what the level or the translation should give. Each test calls Open first, which loads the
// level and finds the LanguageManagerGame that the checks read. Signs are found by an object name
// made of room name and door index, so SignOf("A1", 1) reads "Sign A1 1 Text".
class SchoolSigns : public playertest::World {
 protected:
  void Open(int language) {
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    // A negative language leaves the preference unset, as for a player who never chose one.
    if (language >= 0) game->prefs().SetInt(LanguageMenu::kLanguagePreference, language);
    game->scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
    game->scenes().LoadScene(content::kSchoolScene);
    game->RunFrames(2);
    texts = game->FindObjectOfType<LanguageManagerGame>(true);
    ASSERT_NE(texts, nullptr);
  }
  std::string SignOf(const std::string& room, int door = 0) const {
    engine::GameObject* sign = game->Find("Sign " + room + " " + std::to_string(door) + " Text");
    return sign ? sign->GetComponent<engine::TextMesh>()->text : "(no sign)";
  }
  LanguageManagerGame* texts = nullptr;
};

TEST_F(SchoolSigns, EveryRoomDoorHasASignBesideItOnTheHallSideFacingTheHall) {
  Open(-1);
  int doors = 0;
  for (AIRoom* room : game->FindObjectsOfType<AIRoom>()) {
    int index = 0;
    for (const auto& door : room->door) {
      SCOPED_TRACE(room->name() + " door " + std::to_string(index));
      engine::GameObject* sign = game->Find("Sign " + room->roomName + " " + std::to_string(index++) + " Text");
      ASSERT_NE(sign, nullptr);
      ++doors;
      const engine::Transform& d = *door->transform();
      const engine::Vector3 offset = sign->transform()->position() - d.position();
      // The door's forward points into the room, so a negative product means the hall side. A sign
      // 0.1 behind the door plane and 1 to the side gives -0.1 here and 1.0 below, and passes.
      EXPECT_LT(glm::dot(offset, d.forward()), 0.0f) << "not on the hall side";
      EXPECT_GT(std::abs(glm::dot(offset, d.right())), 0.7f) << "over the door rather than beside it";
      EXPECT_LT(std::abs(glm::dot(offset, d.right())), 1.5f) << "too far from the door";
      // Allows a turn of about eight degrees between sign and door.
      EXPECT_GT(glm::dot(sign->transform()->forward(), d.forward()), 0.99f) << "does not read from the hall";
    }
  }
  // As many signs as doors, so none is registered twice or left over.
  EXPECT_EQ(static_cast<int>(texts->roomSigns.size()), doors);
  EXPECT_EQ(SignOf("Library"), "图书馆");
  EXPECT_EQ(SignOf("A1", 1), "A1 教室");
}

TEST_F(SchoolSigns, WithoutAChosenLanguageTheNotesAndSignsKeepTheLevelsOwnTexts) {
  Open(-1);
  EXPECT_EQ(texts->currentLanguageIndex, -1);
  EXPECT_EQ(texts->GetMessageAtIndex(3), texts->messages[3]);
  EXPECT_EQ(texts->GetMessageAtIndex(3), "别在同一个柜子里躲两次。她记得。");
  EXPECT_EQ(SignOf("Registry"), "教务处");
}

TEST_F(SchoolSigns, InEnglishEverySignNoteAndTutorialLineHasItsTranslation) {
  Open(1);
  // Preference 1 becomes index 0 in languages, while -1 means the level's own texts.
  ASSERT_EQ(texts->currentLanguageIndex, 0);
  const LanguageText& english = texts->languages.front();
  EXPECT_EQ(english.messages.size(), texts->messages.size());
  EXPECT_EQ(english.tutorial.size(), texts->TutorialText.size());
  // The mapped values index the English signs, so with 20 signs the highest one allowed is 19.
  for (int mapped : texts->roomSignMapping) EXPECT_LT(mapped, static_cast<int>(english.roomSigns.size()));
  EXPECT_EQ(SignOf("Library"), "Library");
  EXPECT_EQ(SignOf("A1", 1), "Classroom A1");
  EXPECT_EQ(SignOf("Janitor"), "Janitor");
  EXPECT_EQ(texts->GetMessageAtIndex(3), "Never hide in the same locker twice. She remembers.");
}

}  // namespace
}  // namespace contenttest
