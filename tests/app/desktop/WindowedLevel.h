#pragma once
// A level drawn in a real window on a private Xvfb, stepped frame by frame by
// the test, and the measures its pictures are judged by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "VirtualDisplay.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/Screenshot.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Resources.h"

namespace apptest {

struct Region {
  int x, y, width, height;  // pixels, top-left origin
};

inline Region Whole(const app::Picture& p) { return {0, 0, p.width, p.height}; }

/// Writes `picture` into `folder` as `name`, and a copy into KURUNE_SCREENSHOT_DIR when that is set
/// (the pictures of docs/screenshots came from there).
inline void KeepPicture(const std::filesystem::path& folder, const app::Picture& picture, const std::string& name) {
  ASSERT_TRUE(app::WritePng(folder / name, picture));
  if (const char* keep = std::getenv("KURUNE_SCREENSHOT_DIR"); keep && *keep) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(folder / name, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

inline double MeanBrightness(const app::Picture& p, Region r) {
  double sum = 0.0;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const uint8_t* px = &p.pixels[static_cast<std::size_t>((y * p.width + x) * 4)];
      sum += (px[0] + px[1] + px[2]) / 3.0;
    }
  }
  return sum / (r.width * r.height);
}

/// Calls `each` with the offset into `a`'s pixels of every pixel of `r` whose
/// colour differs between the two pictures by more than a rounding.
template <typename Each>
void ForDifferingPixels(const app::Picture& a, const app::Picture& b, Region r, Each each) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const std::size_t i = static_cast<std::size_t>((y * a.width + x) * 4);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(a.pixels[i + c] - b.pixels[i + c]);
      if (d > 12) each(i);
    }
  }
}

/// Pixels of `r` whose colour differs between the two pictures by more than a rounding.
inline int DifferingPixels(const app::Picture& a, const app::Picture& b, Region r) {
  int count = 0;
  ForDifferingPixels(a, b, r, [&count](std::size_t) { ++count; });
  return count;
}

/// Writes `picture` as `name` into `folder`, and a copy into KURUNE_SCREENSHOT_DIR
/// when that is set (docs/screenshots come from there). False when it cannot be written.
inline bool KeepPicture(const std::filesystem::path& folder, const app::Picture& picture, const char* name) {
  if (!app::WritePng(folder / name, picture)) return false;
  if (const char* keep = std::getenv("KURUNE_SCREENSHOT_DIR"); keep && *keep) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(folder / name, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return true;
}

class WindowedLevel : public ::testing::Test {
 protected:
  /// Opens a window of the size and loads `scene` in it; skips the test where
  /// no window can open.
  void OpenLevel(const char* scene, int width, int height) {
    if (display_.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
    std::string error;
    session_ = app::DesktopSession::Open({width, height, false}, error);
    if (!session_) GTEST_SKIP() << "no OpenGL 3.3 window under Xvfb: " << error;
    engine_ = std::make_unique<engine::Engine>();
    engine_->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    content::RegisterScenes(*engine_);
    engine_->scenes().LoadScene(scene);
    session_->BeginFrame(*engine_);
    engine_->Frame(0.0f);
  }
  void TearDown() override {
    engine_.reset();
    session_.reset();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      session_->BeginFrame(*engine_);
      engine_->Frame();
    }
  }
  app::Picture Draw() {
    session_->Draw(*engine_);
    app::Picture picture = session_->Capture();
    session_->Present();
    return picture;
  }

  VirtualDisplay display_;
  std::unique_ptr<app::DesktopSession> session_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace apptest
