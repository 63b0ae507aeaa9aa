#pragma once
// The school in a window, past its opening, with her held still, so that each
// picture test stages her and the player itself.
#include <gtest/gtest.h>

#include <string>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/School.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

namespace apptest {

class SchoolPictureLevel : public WindowedLevel {
 protected:
  /// False when no window opened (the test is skipped) or the school lacks her or the player.
  bool OpenSchoolWithHerHeld() {
    OpenLevel(content::kSchoolScene, 1280, 720);
    if (!engine_) return false;
    schooltest::SkipOpening(*engine_);
    her_ = engine_->FindObjectOfType<YandereController>();
    player_ = engine_->FindObjectOfType<PlayerController>();
    if (!her_ || !player_) {
      ADD_FAILURE() << "the school has no Kurune or no player";
      return false;
    }
    her_->isActive = false;
    return true;
  }
  void Keep(const app::Picture& picture, const std::string& name) { KeepPicture(folder_.path(), picture, name); }

  enginetest::TempFolder folder_;
  YandereController* her_ = nullptr;
  PlayerController* player_ = nullptr;
};

}  // namespace apptest
