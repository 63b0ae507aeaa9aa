/*
 * Runs the options screen against a real config file and a live engine, and checks what it loads,
 * shows, writes back and applies. Load builds the rig, dresses it with graphics widgets and runs
 * one frame, in which the screen reads the file or, when a section is missing, the engine's own
 * quality. The object's name decides what follows: under the menu's name the graphic section is
 * rewritten, under the level's name the stored settings go to the engine. The file and the
 * dropdowns hold list indexes while the engine holds counts, so expected values differ between the
 * two sides. The last tests cover smaller components that follow the same settings.
 */
#include <cmath>

#include "OptionsRig.h"
#include "TestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderWorld.h"
#include "player/bindings/AudioVolumeController.h"
#include "player/bindings/LowestQualitySettings.h"
#include "player/bindings/QualityIndex.h"
#include "player/bindings/SliderValue.h"

using namespace playertest;

namespace {

// The graphics half of the options screen, as the menu or a level dresses it.
struct GraphicsWidgets {
  UICustomOptions* options = nullptr;
  // Shared with the screen by Dress, so a test can read here which effects the screen has switched
  // on.
  std::shared_ptr<engine::PostProcessingProfile> profile = std::make_shared<engine::PostProcessingProfile>();

  // Entries are named after the widget and their index. With a count of 0 the list stays empty for
  // the screen to fill.
  engine::Dropdown* Dropdown(engine::Engine& game, const std::string& name, int entries) {
    auto* dropdown = Widget(game, name, nullptr)->AddComponent<engine::Dropdown>();
    for (int i = 0; i < entries; ++i) dropdown->options.push_back({name + std::to_string(i), nullptr});
    return dropdown;
  }
  engine::Toggle* Toggle(engine::Engine& game, const std::string& name) {
    return Widget(game, name, nullptr)->AddComponent<engine::Toggle>();
  }
  engine::Slider* Slider(engine::Engine& game, const std::string& name, float max, bool whole) {
    auto* slider = Widget(game, name, nullptr)->AddComponent<engine::Slider>();
    slider->maxValue = max;
    slider->wholeNumbers = whole;
    return slider;
  }

  // Has to run before the first frame, since the screen loads in that frame and reads both the
  // widgets and the presets.
  void Dress(engine::Engine& game, UICustomOptions& o) {
    options = &o;
    o.postProcessing = profile;
    auto presets = std::make_shared<GraphicScriptable>();
    QualityLevels low;
    low.QualityName = "Low";
    low.m_Antialiasing = AntialiasingEnum::Disabled;
    low.m_TextureQuality = TextureQualityEnum::HalfRes;
    low.m_ShadowCascades = ShadowCascadesEnum::NoCascades;
    low.m_ShadowDistance = 20.0f;
    QualityLevels high;
    high.QualityName = "High";
    high.m_Antialiasing = AntialiasingEnum::m_4x;
    high.m_ShadowCascades = ShadowCascadesEnum::FourCascades;
    high.m_ShadowDistance = 80.0f;
    // The order gives the preset its index in the quality list: Low is 0 and High is 1, which
    // leaves 2 for the "Custom" entry the screen appends.
    presets->qualityLevels = {low, high};
    o.graphicSettings = presets;
    o.VolumeSlider = Slider(game, "Volume", 1.0f, false);
    o.SensitivitySlider = Slider(game, "Sensitivity", 10.0f, false);
    o.ShadowDistanceSlider = Slider(game, "ShadowDistance", 150.0f, true);
    o.shadowDistanceText = TextWidget(game, "ShadowDistanceText", nullptr);
    o.GrainToggle = Toggle(game, "Grain");
    o.BloomToggle = Toggle(game, "Bloom");
    o.MotionBlurToggle = Toggle(game, "MotionBlur");
    o.AmbientOccToggle = Toggle(game, "AmbientOcc");
    o.FullscreenToggle = Toggle(game, "Fullscreen");
    // The resolution and quality lists start empty because the screen fills them itself, from the
    // display's sizes and from the preset names.
    o.ResolutionDropdown = Dropdown(game, "Resolution", 0);
    o.QualityDropdown = Dropdown(game, "Quality", 0);
    // The entry counts match the index ranges of the conversions: four antialiasing entries stand
    // for 0, 2, 4 and 8 samples, three cascade entries for 0, 2 and 4.
    o.AntialiasingDropdown = Dropdown(game, "Antialiasing", 4);
    o.AnisotropicDropdown = Dropdown(game, "Anisotropic", 3);
    o.TextureQualityDropdown = Dropdown(game, "TextureQuality", 4);
    o.BlendWeightsDropdown = Dropdown(game, "BlendWeights", 3);
    o.VSyncDropdown = Dropdown(game, "VSync", 3);
    o.ShadowResolutionDropdown = Dropdown(game, "ShadowResolution", 4);
    o.ShadowQualityDropdown = Dropdown(game, "ShadowQuality", 3);
    o.ShadowCascadesDropdown = Dropdown(game, "ShadowCascades", 3);
    o.ShadowProjecionDropdown = Dropdown(game, "ShadowProjecion", 2);
  }
};

// Both sections are present, so a start with this text does not count as a first one. The numbers
// are list indexes: Antialiasing "2" means 4 samples. The shadow distance lies between two steps
// of its whole-number slider, which shows whether a value was rounded and written back.
constexpr const char* kFullFile =
    "[Game]\nVolume \"0.5\"\nSensitivity \"3\"\n\n"
    "[Graphic]\nPostP_Grain \"True\"\nPostP_Bloom \"False\"\nPostP_MotionBlur \"False\"\n"
    "PostP_AmbientOcclusion \"True\"\nGraphicQuality \"1\"\nAntialiasing \"2\"\nAnisotropic \"1\"\n"
    "TextureQuality \"2\"\nBlendWeight \"1\"\nVSync \"1\"\nShadowResolution \"2\"\nShadowQuality \"1\"\n"
    "ShadowCascades \"1\"\nShadowProjecion \"0\"\nShadowDistance \"35.5\"\n";

class Options : public World {
 protected:
  /// The options object of the menu ("Options") or of a level ("GAMEMANAGER"), loaded by one frame.
  OptionsRig Load(const std::string& objectName = "Options") {
    OptionsRig rig = OptionsRig::Build(*game, Table({{"Use", engine::KeyCode::E}}), objectName);
    widgets.Dress(*game, *rig.options);
    game->Frame();
    return rig;
  }
  // The file is written before the new engine starts, so that engine finds it from the beginning.
  // Pointers and references taken from the old engine are dead afterwards.
  void Restart(const std::string& file) {
    WriteConfig(file);
    StopEngine();
    StartEngine();
  }
  // Looked up on each call and not stored, because Restart replaces the engine behind it.
  engine::QualitySettings& quality() { return game->System<engine::RenderWorld>().quality; }
  std::string Graphic(const std::string& key) {
    return ConfigManager::Deserialize("Graphic", key).value_or("<none>");
  }

  GraphicsWidgets widgets;
};

TEST(QualityIndexTable, TurnsDropdownEntriesIntoEngineCountsAndBack) {
  // One setting with its conversions in both directions. In each pair the first number is the
  // input and the second the expected result.
  struct Row {
    int (*toEngine)(int);
    int (*toIndex)(int);
    std::vector<std::pair<int, int>> indexToEngine;
    std::vector<std::pair<int, int>> engineToIndex;
  };
  // Inputs outside a table give 0: antialiasing index 4 or -1 means no samples, and 3 samples,
  // which no entry offers, leads to index 0. The texture limit uses one function both ways because
  // it is 3 minus the index, so 1 becomes 2 and 2 becomes 1.
  const std::vector<Row> rows{
      {QualityIndex::AntialiasingSamples, QualityIndex::AntialiasingIndex,
       {{0, 0}, {1, 2}, {2, 4}, {3, 8}, {4, 0}, {-1, 0}}, {{0, 0}, {2, 1}, {4, 2}, {8, 3}, {3, 0}}},
      {QualityIndex::TextureLimit, QualityIndex::TextureLimit,
       {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 0}, {-1, 0}}, {{0, 3}, {3, 0}, {7, 0}}},
      {QualityIndex::BlendWeightBones, QualityIndex::BlendWeightIndex,
       {{0, 1}, {1, 2}, {2, 4}, {3, 0}}, {{4, 2}, {2, 1}, {1, 0}, {3, 0}}},
      {QualityIndex::ShadowCascadeCount, QualityIndex::ShadowCascadeIndex,
       {{2, 4}, {1, 2}, {0, 0}, {3, 0}}, {{4, 2}, {2, 1}, {0, 0}, {1, 0}}},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (auto [index, count] : rows[r].indexToEngine) EXPECT_EQ(rows[r].toEngine(index), count) << r << ": " << index;
    for (auto [count, index] : rows[r].engineToIndex) EXPECT_EQ(rows[r].toIndex(count), index) << r << ": " << count;
  }
}

TEST_F(Options, AFirstStartTakesTheEngineQualityAndWritesOnlyTheGraphicSection) {
  // There is no stored section yet, so these are the values the screen has to pick up. As indexes,
  // 8 samples become 3 and 4 cascades become 2, while the distance is taken as it is.
  quality().setAntiAliasing(8);
  quality().setShadowCascades(4);
  quality().setShadowDistance(42.0f);
  OptionsRig rig = Load();
  UICustomOptions& o = *rig.options;

  EXPECT_TRUE(o.isLoaded);
  EXPECT_EQ(o.AntialiasingDropdown->value(), 3);
  EXPECT_EQ(o.AntialiasingLevel, 3);
  EXPECT_EQ(o.ShadowCascadesLevel, 2);
  EXPECT_EQ(o.TextureQualityLevel, 3);  // no mip level dropped: full size
  EXPECT_EQ(o.ShadowDistanceSlider->value(), 42.0f);
  const std::string text = ConfigText();
  EXPECT_EQ(text.find("[Game]"), std::string::npos);
  EXPECT_NE(text.find("[Graphic]\nPostP_Grain \"False\"\nPostP_Bloom \"False\"\nPostP_MotionBlur \"False\"\n"
                      "PostP_AmbientOcclusion \"False\"\nGraphicQuality \"2\"\nAntialiasing \"3\"\nAnisotropic \"2\"\n"
                      "TextureQuality \"3\"\nBlendWeight \"2\"\nVSync \"0\"\nShadowResolution \"3\"\n"
                      "ShadowQuality \"2\"\nShadowCascades \"2\"\nShadowProjecion \"1\"\nShadowDistance \"42\"\n"),
            std::string::npos)
      << text;
  // The quality list: the presets, then "Custom"; the engine's level 3 is past it.
  ASSERT_EQ(o.QualityDropdown->options.size(), 3u);
  EXPECT_EQ(o.QualityDropdown->options[2].text, "Custom");
  EXPECT_EQ(o.GetCustomQuality(), 2);

  // "Game" is still missing, so the next start takes the engine's values again.
  StopEngine();
  StartEngine();
  // The file still holds index 3 from the first run. Two samples are index 1, so reading 1 below
  // shows that the engine's value won over the stored one.
  quality().setAntiAliasing(2);
  OptionsRig again = Load();
  EXPECT_EQ(again.options->AntialiasingLevel, 1);
  EXPECT_EQ(Graphic("Antialiasing"), "1");
}

TEST_F(Options, TheMenuRewritesTheGraphicSectionAndAppliesOnlyPostProcessing) {
  Restart(kFullFile);
  // The file asks for 4 samples. The level and the dropdown take that over, but the engine's own
  // count must stay what it was before loading.
  const int samplesBefore = quality().antiAliasing();
  OptionsRig rig = Load();
  UICustomOptions& o = *rig.options;

  EXPECT_EQ(quality().antiAliasing(), samplesBefore);
  EXPECT_TRUE(widgets.profile->grain.enabled);
  EXPECT_TRUE(widgets.profile->ambientOcclusion.enabled);
  EXPECT_FALSE(widgets.profile->bloom.enabled);
  EXPECT_TRUE(o.GrainToggle->isOn());
  EXPECT_EQ(o.AntialiasingLevel, 2);
  EXPECT_EQ(o.QualityLevel, 1);
  EXPECT_FLOAT_EQ(o.VolumeSlider->value(), 0.5f);
  EXPECT_FLOAT_EQ(o.SensitivitySlider->value(), 3.0f);
  // "35.5" is a number: the whole-step slider takes the nearest step, and that is what is written back.
  EXPECT_EQ(o.ShadowDistanceSlider->value(), 36.0f);
  EXPECT_EQ(Graphic("ShadowDistance"), "36");
  // The label is checked after a further frame. The same frame shows that values set by loading
  // are not mistaken for a change by hand, which would turn custom on.
  game->Frame();
  EXPECT_EQ(o.shadowDistanceText->text, "36");
  EXPECT_FALSE(o.custom);
}

TEST_F(Options, ALevelAppliesEveryStoredSettingAndWritesNothing) {
  Restart(kFullFile);
  // The object's name is the one difference from the menu test, and it alone makes the screen
  // apply the settings.
  OptionsRig rig = Load(ConfigHandler::kLevelObjectName);

  // The stored indexes arrive as engine values: antialiasing 2 as 4 samples, texture quality 2 as
  // a limit of 1, blend weight 1 as 2 bones, cascades 1 as 2.
  EXPECT_EQ(quality().antiAliasing(), 4);
  EXPECT_EQ(quality().anisotropicFiltering, engine::AnisotropicFiltering::Enable);
  EXPECT_EQ(quality().masterTextureLimit(), 1);
  EXPECT_EQ(quality().blendWeights(), 2);
  EXPECT_EQ(quality().vSyncCount(), 1);
  EXPECT_EQ(quality().shadowResolution, engine::ShadowResolution::High);
  EXPECT_EQ(quality().shadows, engine::ShadowQuality::HardOnly);
  EXPECT_EQ(quality().shadowCascades(), 2);
  EXPECT_EQ(quality().shadowProjection, engine::ShadowProjection::CloseFit);
  EXPECT_TRUE(widgets.profile->grain.enabled);
  // The slider rounds 35.5 to 36, so writing the section back would have left "36" in the file, as
  // it does in the menu.
  EXPECT_EQ(ConfigText().find("\"36\""), std::string::npos);
  // Applying cleared every flag: the preset list does not jump to "Custom".
  game->Frame();
  EXPECT_FALSE(rig.options->custom);
}

TEST_F(Options, AnUnreadableValueIsLoggedAndTakenAsZeroWhileTheLaterKeysStillLoad) {
  std::string file = kFullFile;
  // 16 is the length of the replaced text, from the key's first letter to the closing quote, so
  // the rest of the file stays as it was.
  file.replace(file.find("Antialiasing \"2\""), 16, "Antialiasing \"x\"");
  Restart(file);
  OptionsRig rig = Load(ConfigHandler::kLevelObjectName);

  EXPECT_TRUE(log.Contains("\"x\""));
  EXPECT_EQ(rig.options->AntialiasingLevel, 0);
  // VSync stands after the bad value in the file, so its stored 1 shows that loading went on past
  // the error.
  EXPECT_EQ(rig.options->VSyncLevel, 1);
  EXPECT_FLOAT_EQ(rig.options->VolumeSlider->value(), 0.5f);
  EXPECT_EQ(quality().vSyncCount(), 1);
}

TEST_F(Options, APresetFillsTheDetailsUntilAHandChangeSwitchesToCustom) {
  OptionsRig rig = Load();
  UICustomOptions& o = *rig.options;

  // A hand change after loading: the list jumps to "Custom" ...
  o.VSyncDropdown->setValue(1);
  // The screen compares settings as frames pass, so the jump to "Custom" is looked for after a
  // frame and not right after setValue.
  game->Frame();
  EXPECT_TRUE(o.custom);
  EXPECT_EQ(o.QualityDropdown->value(), o.GetCustomQuality());
  EXPECT_EQ(o.QualityLevel, o.GetCustomQuality());
  // ... and a preset chosen afterwards is only remembered, not copied.
  o.QualityDropdown->setValue(1);
  EXPECT_EQ(o.QualityLevel, 1);
  EXPECT_EQ(o.AntialiasingDropdown->value(), 0);  // the engine's own, not the preset's 4x
}

TEST_F(Options, ChoosingAPresetCopiesItAndAppliesItOnlyThroughTheApplyButton) {
  OptionsRig rig = Load();
  UICustomOptions& o = *rig.options;
  const int samplesBefore = quality().antiAliasing();

  // The copy happens inside setValue, before a frame has run. High's 4x becomes entry 2, its four
  // cascades entry 2, and its distance 80.
  o.QualityDropdown->setValue(1);  // "High"
  EXPECT_EQ(o.AntialiasingDropdown->value(), 2);
  EXPECT_EQ(o.ShadowCascadesDropdown->value(), 2);
  EXPECT_EQ(o.ShadowDistanceSlider->value(), 80.0f);
  EXPECT_TRUE(o.qChanged);
  game->Frame();
  EXPECT_FALSE(o.custom);  // the copied changes are the preset's, not a hand change
  // The widgets show High by now, but the engine keeps its old sample count until ApplyAllSettings
  // is called.
  EXPECT_EQ(quality().antiAliasing(), samplesBefore);

  // "Custom" names no preset: nothing is copied.
  o.QualityDropdown->setValue(2);
  EXPECT_EQ(o.AntialiasingDropdown->value(), 2);
  EXPECT_EQ(o.QualityLevel, 2);

  // Applying also saves. The quality is stored as 2 for "Custom" while the details are still those
  // copied from High. The [Game] section, which a first start leaves out, is written too, with the
  // sensitivity slider's untouched 0.
  o.ApplyAllSettings();
  EXPECT_EQ(quality().antiAliasing(), 4);
  EXPECT_EQ(quality().shadowCascades(), 4);
  EXPECT_FALSE(o.antiaChanged);
  EXPECT_EQ(Graphic("Antialiasing"), "2");
  EXPECT_EQ(Graphic("GraphicQuality"), "2");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Sensitivity").value_or("<none>"), "0");
}

TEST_F(Options, ScreenChangesWaitForApplyAndASizeOutsideTheListChangesNothing) {
  engine::Screen& screen = game->System<engine::RenderWorld>().screen;
  // The repeated 1280x720 has to appear once, and the largest size comes first, so the four sizes
  // become three entries with 1280x720 at index 1.
  screen.setResolutions({{800, 600}, {1280, 720}, {1280, 720}, {1920, 1080}});
  OptionsRig rig = Load();
  UICustomOptions& o = *rig.options;

  ASSERT_EQ(o.Resolutions.size(), 3u);
  EXPECT_EQ(o.Resolutions[0], (engine::Resolution{1920, 1080}));
  EXPECT_EQ(o.ResolutionDropdown->options[0].text, "1920x1080");
  EXPECT_EQ(o.ResolutionDropdown->value(), 1);  // the window's 1280x720
  // Selecting the current size while loading must not count as a request to change it.
  EXPECT_FALSE(o.resChanged);

  o.ResolutionDropdown->setValue(0);
  o.FullscreenToggle->setIsOn(true);
  EXPECT_EQ(screen.width(), 1280);
  o.ApplyGraphic(true);
  EXPECT_EQ(screen.width(), 1920);
  EXPECT_TRUE(screen.fullScreen());

  // Index 7 lies beyond the three entries. Applying has to leave the size alone and still clear
  // the flag, so the bad request does not stay pending.
  o.ResolutionLevel = 7;
  o.resChanged = true;
  o.ApplyGraphic(true);
  EXPECT_EQ(screen.width(), 1920);
  EXPECT_FALSE(o.resChanged);
}

TEST_F(Options, WithoutAConfigHandlerTheScreenStaysInactive) {
  engine::GameObject* object = nullptr;
  {
    // Built by hand and not through Load, because the rig would add the ConfigHandler whose
    // absence is tested.
    engine::Engine::BuildScope scope(*game);
    object = game->CreateGameObject("Options");
    object->AddComponent<UICustomOptions>();
  }
  game->Frame();
  EXPECT_TRUE(log.Contains("Options Error: UICustomOptions does not work without ConfigHandler and InputController script!"));
  EXPECT_FALSE(object->GetComponent<UICustomOptions>()->isLoaded);
  // No config file exists, so the screen gave up before writing its first-start values.
  EXPECT_EQ(ConfigText(), "<missing>");
}

TEST_F(Options, SliderValueHoldsTheSliderAtHundredthsRoundingTiesToEven) {
  engine::Slider* slider = nullptr;
  SliderValue* label = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = Widget(*game, "Volume", nullptr);
    slider = object->AddComponent<engine::Slider>();
    label = object->AddComponent<SliderValue>();
    label->ValueText = TextWidget(*game, "VolumeText", nullptr);
  }
  // Counted in hundredths, 0.125 is 12.5 and goes to the even 12, while 0.135 is 13.5 and goes to
  // the even 14. Rounding halves up would give 0.13 for the first. A whole value is shown without
  // decimals.
  for (auto [raw, shown, text] : {std::tuple{0.456f, 0.46f, "0.46"}, {0.125f, 0.12f, "0.12"}, {0.135f, 0.14f, "0.14"},
                                  {1.0f, 1.0f, "1"}}) {
    slider->setValue(raw);
    game->Frame();
    EXPECT_FLOAT_EQ(label->value, shown) << raw;
    // The rounded value also goes back into the slider, so the slider and its text cannot
    // disagree.
    EXPECT_FLOAT_EQ(slider->value(), shown) << raw;
    EXPECT_EQ(label->ValueText->text, text) << raw;
  }
}

TEST_F(Options, LowestQualitySettingsFollowsTheQualityLevel) {
  struct Case {
    int level;
    bool postProcessing;
    float distance;
    const char* shader;
    engine::LightShadows shadows;
  };
  // The steps add up: at level 2 post-processing goes, and by level 4 the view distance is
  // shorter, the shader simpler and the lamp without shadows.
  for (const Case& c : {Case{1, true, 30.0f, "Diffuse", engine::LightShadows::Soft},
                        Case{2, false, 30.0f, "Diffuse", engine::LightShadows::Soft},
                        Case{4, false, 20.0f, "Diffuse Fast", engine::LightShadows::None}}) {
    // A new engine for each row, so that fog, quality level and lamps changed by one row do not
    // reach the next.
    StopEngine();
    StartEngine();
    // Set before the objects are built, so the level is in place when the component runs in the
    // single frame below.
    quality().SetQualityLevel(c.level);
    auto material = std::make_shared<engine::Material>("Wall");
    engine::Camera* camera = nullptr;
    engine::PostProcessingBehaviour* stack = nullptr;
    engine::Light* light = nullptr;
    {
      engine::Engine::BuildScope scope(*game);
      engine::GameObject* view = game->CreateGameObject("Camera");
      camera = view->AddComponent<engine::Camera>();
      stack = view->AddComponent<engine::PostProcessingBehaviour>();
      // The lamp is not handed to the component as the material, camera and stack are, so the
      // component has to find it in the scene. It starts with soft shadows, which makes "Soft" in
      // a row mean untouched.
      light = game->CreateGameObject("Lamp")->AddComponent<engine::Light>();
      light->shadows = engine::LightShadows::Soft;
      auto* settings = game->CreateGameObject("Quality")->AddComponent<LowestQualitySettings>();
      settings->materials = {material};
      settings->camFov = camera;
      settings->PPB = stack;
    }
    game->Frame();
    EXPECT_EQ(stack->enabled(), c.postProcessing) << c.level;
    EXPECT_EQ(camera->farClipPlane, c.distance) << c.level;
    EXPECT_EQ(game->System<engine::RenderWorld>().fog.endDistance, c.distance) << c.level;
    EXPECT_EQ(material->shader(), c.shader) << c.level;
    EXPECT_EQ(light->shadows, c.shadows) << c.level;
  }
}

TEST_F(Options, TheMasterVolumeFollowsTheSettingsAndABadValueIsSaidOnce) {
  WriteConfig("[Game]\nVolume \"0.25\"\n");
  StopEngine();
  StartEngine();
  AudioVolumeController* controller = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = game->CreateGameObject("Menu");
    object->AddComponent<ConfigHandler>();
    controller = object->AddComponent<AudioVolumeController>();
  }
  game->Frame();
  EXPECT_FLOAT_EQ(game->System<engine::AudioSystem>().listenerVolume(), 0.25f);
  // The test never sets configHandler, so the controller must have found it by the end of the
  // first frame.
  controller->configHandler->Serialize("Game", "Volume", "loud");
  // Both frames meet the unreadable value, yet the log may name it once. The volume stays at 0.25,
  // the last value that could be read.
  game->Frame();
  game->Frame();
  EXPECT_EQ(log.Count("\"loud\" is not a number"), 1);
  EXPECT_FLOAT_EQ(game->System<engine::AudioSystem>().listenerVolume(), 0.25f);
}

}  // namespace
