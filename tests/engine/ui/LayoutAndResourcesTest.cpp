/*
 * Checks where UI rectangles land on the screen and how sprites and fonts are found by name. The
 * layout tests build small trees under the fixture's 800 x 600 canvas and compare screen
 * rectangles, measured from the bottom-left corner. The resource tests write tiny files into an
 * AssetFolder, point Resources at it with SetRoot and then load by name without the extension.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "UiScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

using namespace engine;
using uitest::UiScene;

namespace {

void ExpectRect(const Rect& r, const Rect& expected) {
  EXPECT_FLOAT_EQ(r.x, expected.x);
  EXPECT_FLOAT_EQ(r.y, expected.y);
  EXPECT_FLOAT_EQ(r.width, expected.width);
  EXPECT_FLOAT_EQ(r.height, expected.height);
}

TEST_F(UiScene, RectsFollowAnchorsPivotAndTheParentChain) {
  EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->screenRect().width, 800.0f);

  GameObject* panel = engine.CreateGameObject("panel", canvas->transform());
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->anchorMin = {0.5f, 0.0f};  // the right half, 20 px in from every side
  panelRect->anchorMax = {1.0f, 1.0f};
  panelRect->sizeDelta = {-40.0f, -40.0f};
  // The anchors span x 400..800 and y 0..600. The size delta takes 40 off both lengths, shared
  // between the two sides: x = 400 + 20, width = 400 - 40.
  ExpectRect(panelRect->screenRect(), {420, 20, 360, 560});

  GameObject* corner = engine.CreateGameObject("corner", panel->transform());
  auto* cornerRect = corner->AddComponent<RectTransform>();
  cornerRect->Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {50.0f, 30.0f});
  cornerRect->pivot = {1.0f, 1.0f};  // hangs from its top-right corner
  // The panel's top-right corner is (780, 580). The offset moves the pivot to (770, 570), and the
  // box lies left of and below it: 770 - 50 = 720, 570 - 30 = 540.
  ExpectRect(cornerRect->screenRect(), {720, 540, 50, 30});

  GameObject* fill = engine.CreateGameObject("fill", panel->transform());
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->Stretch();
  ExpectRect(fillRect->screenRect(), panelRect->screenRect());

  // No frame runs between the resize and the check, so the rectangle has to follow the new screen
  // size as soon as it is read.
  engine.System<RenderWorld>().screen.SetResolution(1600, 1200, false);
  ExpectRect(panelRect->screenRect(), {820, 20, 760, 1160});
}

TEST_F(UiScene, AWidgetWithoutPlacementIsReportedAndNeverHit) {
  LogCapture log;
  GameObject* stray = engine.CreateGameObject("stray", canvas->transform());
  stray->AddComponent<Image>();
  EXPECT_TRUE(log.Contains("UI widget 'stray' has no RectTransform"));
  EXPECT_TRUE(events->RaycastAll({0.0f, 0.0f}).empty());
}

class AssetFolder {
 public:
  AssetFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, the counter keeps instances within one run
    // apart.
    path_ = std::filesystem::temp_directory_path() /
            ("kurune-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "Icons" / "OilPercentagle");
  }
  ~AssetFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string PngHeader(int width, int height) {
  // The explicit length 16 keeps the embedded zero bytes, at which a plain C string would end.
  // Width and height follow as four bytes each, highest first, so 64 becomes 00 00 00 40. No pixel
  // data follows.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  return bytes;
}

TEST(Resources, SpritesAndFontsLoadByNameFromTheAssetFolder) {
  AssetFolder assets;
  assets.Write("Mouse0.png", PngHeader(64, 32));
  assets.Write("Icons/OilPercentagle/Oil_95.png", PngHeader(16, 16));
  assets.Write("NotoSansSC.otf", "font");
  Engine engine;
  Resources& resources = engine.System<Resources>();
  resources.SetRoot(assets.path());

  auto mouse = resources.LoadSprite("Mouse0");
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->width, 64);
  EXPECT_EQ(mouse->height, 32);
  EXPECT_EQ(resources.LoadSprite("Mouse0"), mouse);  // loaded once
  EXPECT_NE(resources.LoadSprite("Icons/OilPercentagle/Oil_95"), nullptr);
  auto font = resources.LoadFont("NotoSansSC");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path.extension(), ".otf");
}

TEST(Resources, AMissingResourceGivesNoneAndOneLogLine) {
  AssetFolder assets;
  Engine engine;
  Resources& resources = engine.System<Resources>();
  resources.SetRoot(assets.path());
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(resources.LoadSprite("Icons/OilPercentagle/Oil_40"), nullptr);
  EXPECT_EQ(resources.LoadFont("Missing"), nullptr);
  EXPECT_EQ(log.Count("no sprite named 'Icons/OilPercentagle/Oil_40'"), 1);
  EXPECT_EQ(log.Count("no font named 'Missing'"), 1);
}

TEST(Resources, NamesThatLeaveTheAssetFolderAreRefused) {
  AssetFolder assets;
  // The file exists one level above the root set below, so a null result for "../secret" comes
  // from the refusal and not from a missing file.
  assets.Write("secret.png", PngHeader(1, 1));
  Engine engine;
  Resources& resources = engine.System<Resources>();
  resources.SetRoot(assets.path() / "Icons");
  LogCapture log;
  EXPECT_EQ(resources.LoadSprite("../secret"), nullptr);
  EXPECT_EQ(resources.LoadSprite("/etc/passwd"), nullptr);
  EXPECT_EQ(log.Count("refused sprite name"), 2);
}

}  // namespace
