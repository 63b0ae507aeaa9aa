// A room sign in the school, drawn in a window under a private Xvfb, with the
// menu's English chosen: the infirmary's plate beside its door reads
// "Infirmary". Set KURUNE_SCREENSHOT_DIR to keep the picture
// (docs/screenshots/school-room-sign-english.png came from there).
#include <gtest/gtest.h>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/School.h"
#include "engine/ui/TextMesh.h"
#include "menus/LanguageMenu.h"
#include "player/camera/MouseLook.h"

namespace {

using apptest::DifferingPixels;
using apptest::Region;

class SchoolRoomSignPicture : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  enginetest::TempFolder folder_;
};

TEST_F(SchoolRoomSignPicture, InEnglishTheInfirmarySignBesideItsDoorReadsInfirmary) {
  OpenLevel(content::kSchoolScene, kWidth, kHeight);
  if (!engine_) return;
  // The level reads the language as it starts: choose English, then open it again.
  engine_->prefs().SetInt(LanguageMenu::kLanguagePreference, 1);
  engine_->scenes().LoadScene(content::kSchoolScene);
  Step(2);
  schooltest::SkipOpening(*engine_);
  engine::GameObject* sign = engine_->Find("Sign Infirmary 0 Text");
  ASSERT_NE(sign, nullptr);
  ASSERT_EQ(sign->GetComponent<engine::TextMesh>()->text, "Infirmary");

  // In the hall across from the door, looking at the wall the sign is on.
  engine::GameObject* player = engine_->Find("FPSPLAYER");
  ASSERT_NE(player, nullptr);
  const engine::Vector3 at = sign->transform()->position();
  player->transform()->setPosition({at.x, 1.02f, at.z + 2.6f});
  player->transform()->setRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
  auto* look = player->GetComponentInChildren<MouseLook>();
  ASSERT_NE(look, nullptr);
  look->playerOriginalRotation = player->transform()->rotation();
  look->SetRotation({0.0f, 8.0f});
  Step(10);
  const app::Picture picture = Draw();
  apptest::KeepPicture(folder_.path(), picture, "school-room-sign-english.png");
  sign->SetActive(false);
  const Region middle{kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2};
  EXPECT_GT(DifferingPixels(picture, Draw(), middle), 400) << "the sign's words do not show";
}

}  // namespace
