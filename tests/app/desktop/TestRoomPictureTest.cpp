// The TestRoom drawn under a private Xvfb: what a player would see must show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <array>
#include <set>

#include "app/desktop/DesktopSession.h"
#include "app/desktop/SceneRenderer.h"
#include "content/Scenes.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using apptest::DifferingPixels;
using apptest::MeanBrightness;
using apptest::Region;
using apptest::Whole;

// Where the hint line sits: the bottom middle of the picture.
Region HintArea(const app::Picture& p) { return {p.width / 4, p.height * 3 / 4, p.width / 2, p.height / 4}; }
// Ends at half height while HintArea starts at three quarters, so the two never share a pixel: at
// 720 rows, this covers 0 to 359 and the hint area 540 to 719.
Region TopHalf(const app::Picture& p) { return {0, 0, p.width, p.height / 2}; }

class TestRoomPicture : public apptest::WindowedLevel {
 protected:
  void Open(int width, int height) {
    OpenLevel(content::kTestRoomScene, width, height);
    // A skip inside OpenLevel returns only from OpenLevel, leaving engine_ null, so stepping
    // depends on this check.
    if (engine_) Step(2);
  }
};

TEST_F(TestRoomPicture, ShowsADarkLitRoomThatIsNotBlank) {
  Open(1280, 720);
  app::Picture picture = Draw();
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  // The mean runs from 0 to 255, each pixel counting as the average of its red, green and blue.
  const double mean = MeanBrightness(picture, Whole(picture));
  EXPECT_GT(mean, 8.0) << "the room is black";
  EXPECT_LT(mean, 110.0) << "the room is not night-dark";
  // Many shades: a room with light and texture, not a flat fill.
  std::set<uint32_t> shades;
  // Four bytes make a pixel, so the stride of 28 samples every seventh one and i stays on a red
  // byte.
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4 * 7) {
    // Keeps the top six bits of each channel and packs them into one 18-bit key, so tiny
    // differences seldom count as new shades. The colour (255, 128, 7) becomes 63, 32 and 1, which
    // pack to 258048 + 2048 + 1 = 260097.
    shades.insert(static_cast<uint32_t>(picture.pixels[i] >> 2 << 12 | picture.pixels[i + 1] >> 2 << 6 | picture.pixels[i + 2] >> 2));
  }
  EXPECT_GT(shades.size(), 200u);
}

TEST_F(TestRoomPicture, TheHintTextRegionChangesWhenTheHintIsHidden) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Lets go of the engine and then the window of the previous size before the next one opens. On
    // the first pass both are still null and this does nothing.
    TearDown();
    Open(w, h);
    if (!session_) return;
    app::Picture shown = Draw();
    // No Step runs between the two draws, so the hint's active flag is the only thing the test
    // changes.
    engine_->Find(content::kTestRoomHint)->SetActive(false);
    app::Picture hidden = Draw();
    // The threshold grows with the window: more than 460 changed pixels at 1280 x 720, more than
    // 115 at 640 x 360.
    EXPECT_GT(DifferingPixels(shown, hidden, HintArea(shown)), w * h / 2000) << "the hint line did not show";
    EXPECT_EQ(DifferingPixels(shown, hidden, TopHalf(shown)), 0) << "hiding the hint changed the world";
  }
}

TEST_F(TestRoomPicture, FollowsTheLightsAndTheScreenEffectsEveryFrame) {
  Open(640, 360);
  const app::Picture lit = Draw();
  const double litMean = MeanBrightness(lit, Whole(lit));
  engine::GameObject* lamp = engine_->Find(content::kTestRoomCeilingLight);
  // The lamp is switched off without a Step, so the next Draw itself has to pick up the change. It
  // stays off for the rest of the test.
  lamp->GetComponent<engine::Light>()->setEnabled(false);
  EXPECT_LT(MeanBrightness(Draw(), Whole(lit)), litMean) << "switching the ceiling light off did not darken the room";

  // Held by reference, so the writes below reach the RenderWorld that the next Draw reads.
  engine::ScreenEffects& effects = engine_->System<engine::RenderWorld>().effects;
  effects.eyelidClosed = 1.0f;
  EXPECT_LT(MeanBrightness(Draw(), TopHalf(lit)), 1.0) << "shut eyelids still show the room";
  // The lids open again so that the red checked below comes from the fade alone.
  effects.eyelidClosed = 0.0f;
  // Full alpha lets the fade replace what lies under it, which is why the channels can be compared
  // exactly.
  effects.fadeColor = {1.0f, 0.0f, 0.0f, 1.0f};
  const app::Picture faded = Draw();
  // Over the world and the HUD alike, corner and middle.
  for (std::size_t i : {std::size_t{0}, faded.pixels.size() / 2 + static_cast<std::size_t>(faded.width) * 2}) {
    // Offset 0 is the top-left pixel. The other is 460800 + 1280 bytes, which is pixel 115520: row
    // 180, column 320 of the 640 x 360 picture.
    EXPECT_EQ(faded.pixels[i], 255);
    EXPECT_EQ(faded.pixels[i + 1], 0);
    EXPECT_EQ(faded.pixels[i + 2], 0);
  }
}

// Each surface is shaded with as many light slots as lamps reach it: black
// lamps beside the bulb fill every slot it has and must change no pixel.
TEST_F(TestRoomPicture, ASurfaceLooksTheSameWhateverNumberOfLightSlotsItIsShadedWith) {
  Open(640, 360);
  if (!engine_) return;
  const app::Picture fewSlots = Draw();
  const engine::Light& bulb = *engine_->Find(content::kTestRoomCeilingLight)->GetComponent<engine::Light>();
  // One fewer than kRoundLights, because the bulb takes a slot as well.
  for (int i = 0; i < app::SceneRenderer::kRoundLights - 1; ++i) {
    engine::GameObject* black = engine_->CreateGameObject("BlackLamp");
    // Sharing the bulb's position and, below, its range makes each black lamp reach the same
    // surfaces as the bulb.
    black->transform()->setPosition(bulb.transform()->position());
    auto* light = black->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = engine::Color::black();
    light->range = bulb.range;
  }
  const app::Picture allSlots = Draw();
  ASSERT_EQ(fewSlots.pixels.size(), allSlots.pixels.size());
  int differing = 0;
  // Counts differing bytes exactly, alpha included, with none of the tolerance that
  // DifferingPixels allows.
  for (std::size_t i = 0; i < fewSlots.pixels.size(); ++i) differing += fewSlots.pixels[i] != allSlots.pixels[i];
  EXPECT_EQ(differing, 0) << "empty light slots changed the picture";
}

TEST_F(TestRoomPicture, SurfacesTheFogHidesShowAsTheFogNotAsTheBackground) {
  Open(640, 360);
  if (!engine_) return;
  // A fog that hides everything but the first half metre, and a loud background behind it.
  engine::FogSettings& fog = engine_->System<engine::RenderWorld>().fog;
  fog = {true, engine::FogMode::Linear, {0.0f, 0.5f, 0.0f, 1.0f}, 0.0f, 0.5f, 0.0f};
  // Red is absent from the fog colour, so a surface wrongly blended towards the background shows
  // up in the red channel.
  engine::Camera::main(*engine_)->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  const app::Picture picture = Draw();
  const Region world{0, 0, picture.width / 3, picture.height / 3};  // clear of the HUD
  int notFog = 0;
  for (int y = world.y; y < world.y + world.height; ++y) {
    for (int x = world.x; x < world.x + world.width; ++x) {
      const uint8_t* px = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
      // The fog's green of 0.5 is 127.5 on the byte scale, so a margin of 2 accepts rounding
      // either way.
      if (px[0] > 2 || std::abs(px[1] - 128) > 2 || px[2] > 2) ++notFog;
    }
  }
  EXPECT_EQ(notFog, 0) << "pixels of the room show something other than the fog";
}

TEST_F(TestRoomPicture, DrawsSpritesFromTheirImagesAndPlainColoursWhenAnImageIsMissing) {
  Open(1280, 720);
  enginetest::TempFolder folder;
  app::Picture green{4, 4, {}};
  // Sixteen opaque green pixels of four bytes each fill the 4 x 4 picture.
  for (int i = 0; i < 16; ++i) green.pixels.insert(green.pixels.end(), {0, 255, 0, 255});
  ASSERT_TRUE(app::WritePng(folder.path() / "Green.png", green));
  engine::GameObject* hud = engine_->Find("HUD");
  // Hangs a 40-unit icon from the HUD's top-left anchor, where y grows upwards: (100, -100) lands
  // on window pixel (100, 100), the one read back below. The image is returned so that a caller
  // can replace its magenta tint.
  auto place = [&](const char* name, std::filesystem::path file, engine::Vector2 at) {
    engine::GameObject* icon = engine_->CreateGameObject(name, hud->transform());
    icon->AddComponent<engine::RectTransform>()->Place({0.0f, 1.0f}, at, {40.0f, 40.0f});
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, std::move(file), 4, 4});
    image->color = {1.0f, 0.0f, 1.0f, 1.0f};  // tints the green sprite to black, shows alone as magenta
    return image;
  };
  // White leaves the sprite's own green unchanged, so green on screen proves that the file was
  // read.
  place("GreenIcon", folder.path() / "Green.png", {100.0f, -100.0f})->color = engine::Color::white();
  // Nothing writes Missing.png, and the icon keeps its magenta tint as the plain colour to expect.
  place("MissingIcon", folder.path() / "Missing.png", {300.0f, -100.0f});
  // Must be listening before Draw, since the missing image is reported while drawing.
  engine::LogCapture log;
  const app::Picture picture = Draw();
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(100, 100), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(pixel(300, 100), (std::array<int, 3>{255, 0, 255}));
  EXPECT_TRUE(log.Contains("cannot read the image of sprite 'MissingIcon'"));
}

TEST_F(TestRoomPicture, AFlamesTintGlowsWithItsAlpha) {
  Open(640, 360);
  if (!engine_) return;
  // A dark block right in front of the eye, its tint red.
  engine::Transform* eye = engine::Camera::main(*engine_)->transform();
  engine::GameObject* block = engine_->CreateGameObject("Flame");
  block->transform()->setPosition(eye->position() + eye->forward() * 1.0f);
  // Turned with the eye, the block shows it a flat face that covers the sampled middle.
  block->transform()->setRotation(eye->rotation());
  block->transform()->localScale = {0.5f, 0.5f, 0.1f};
  auto material = std::make_shared<engine::Material>("Flame");
  // With a black base colour, the red measured below comes almost wholly from the tint.
  material->setColor(engine::Color::black());
  block->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  const Region middle{300, 160, 40, 40};
  // Draws a fresh picture on each call and averages the red byte over the 1600 pixels of the
  // middle square, so each call sees the material as it is then.
  auto red = [&] {
    const app::Picture p = Draw();
    double sum = 0.0;
    for (int y = middle.y; y < middle.y + middle.height; ++y) {
      for (int x = middle.x; x < middle.x + middle.width; ++x) sum += p.pixels[static_cast<std::size_t>((y * p.width + x) * 4)];
    }
    return sum / (middle.width * middle.height);
  };
  const double unlit = red();
  // The renderer shares this material, so changing it here needs no new assignment.
  material->SetColor(engine::MaterialProperty::TintColor, {1.0f, 0.0f, 0.0f, 1.0f});
  const double glowing = red();
  material->SetColor(engine::MaterialProperty::TintColor, {1.0f, 0.0f, 0.0f, 0.5f});
  const double half = red();
  EXPECT_GT(glowing, unlit + 150.0) << "the tint does not glow";
  // Together with the next check this puts half alpha clearly between the ends, at least 40 levels
  // from both the unlit and the full glow.
  EXPECT_LT(half, glowing - 40.0) << "the tint's alpha does not fade the glow";
  EXPECT_GT(half, unlit + 40.0);
}

}  // namespace
