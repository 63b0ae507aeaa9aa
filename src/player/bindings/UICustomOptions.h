#pragma once
// The options screen of the menu and of each level's pause menu, on the same
// object as a ConfigHandler and an InputController: volume and look
// sensitivity, the post-processing switches, screen size and full screen, the
// graphics presets plus "Custom" and nine detailed graphics settings. It loads
// them from the "Game" and "Graphic" sections of the settings file, applies
// them to the engine's quality settings and writes them back.
//
// In the menu, loading rewrites "Graphic" from the widgets and touches the
// engine only through the post-processing switches; in a level, loading
// applies every stored setting and writes nothing. Otherwise changes take
// effect through the apply button, except a preset, which is copied into the
// detailed drop-downs at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/bindings/GraphicScriptable.h"

class ConfigHandler;
class InputController;

class UICustomOptions : public engine::Component {
 public:
  static constexpr const char* kCustomQualityName = "Custom";
  static constexpr float kApplySpinnerSeconds = 1.5f;

  /// Found on creation on the same object.
  engine::Ref<ConfigHandler> configHandler;
  engine::Ref<InputController> inputController;
  std::shared_ptr<engine::PostProcessingProfile> postProcessing;
  std::shared_ptr<const GraphicScriptable> graphicSettings;
  /// Shown when the pressed key belongs to another action; its first child holds the question.
  engine::Ref<engine::GameObject> DuplicateInputGo;
  engine::Ref<engine::Button> ApplyButton;
  engine::Ref<engine::Button> BackButton;

  engine::Ref<engine::Slider> VolumeSlider;
  engine::Ref<engine::Slider> SensitivitySlider;
  /// Whole-number steps: the file keeps the distance as a number and shows it as one.
  engine::Ref<engine::Slider> ShadowDistanceSlider;
  engine::Ref<engine::Text> shadowDistanceText;

  engine::Ref<engine::Toggle> GrainToggle;
  engine::Ref<engine::Toggle> BloomToggle;
  engine::Ref<engine::Toggle> MotionBlurToggle;
  engine::Ref<engine::Toggle> AmbientOccToggle;
  engine::Ref<engine::Toggle> FullscreenToggle;

  engine::Ref<engine::Dropdown> ResolutionDropdown;
  int ResolutionLevel = 0;
  bool resChanged = false;
  engine::Ref<engine::Dropdown> QualityDropdown;
  int QualityLevel = 0;
  bool qChanged = false;
  engine::Ref<engine::Dropdown> AntialiasingDropdown;
  int AntialiasingLevel = 0;
  bool antiaChanged = false;
  engine::Ref<engine::Dropdown> AnisotropicDropdown;
  int AnisotropicLevel = 0;
  bool anisoChanged = false;
  engine::Ref<engine::Dropdown> TextureQualityDropdown;
  int TextureQualityLevel = 0;
  bool tqChanged = false;
  engine::Ref<engine::Dropdown> BlendWeightsDropdown;
  int BlendWeightsLevel = 0;
  bool bwChanged = false;
  engine::Ref<engine::Dropdown> VSyncDropdown;
  int VSyncLevel = 0;
  bool vsyncChanged = false;
  engine::Ref<engine::Dropdown> ShadowResolutionDropdown;
  int ShadowResolutionLevel = 0;
  bool swResChanged = false;
  engine::Ref<engine::Dropdown> ShadowQualityDropdown;
  int ShadowQualityLevel = 0;
  bool swQChanged = false;
  engine::Ref<engine::Dropdown> ShadowCascadesDropdown;
  int ShadowCascadesLevel = 0;
  bool swCasChanged = false;
  engine::Ref<engine::Dropdown> ShadowProjecionDropdown;
  int ShadowProjecionLevel = 0;
  bool swProjChanged = false;

  bool fullscreen = false;
  bool fullscreenChanged = false;
  /// The key name the duplicate prompt asks about, handed back to InputController::Rewrite.
  std::string RewriteKeycode;
  /// Set once a detailed setting was changed by hand; presets no longer copy after that.
  bool custom = false;
  bool isLoaded = false;
  /// The screen's sizes without repeats, largest first.
  std::vector<engine::Resolution> Resolutions;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The apply button: general, graphics (written) and controls, then the spinner.
  void ApplyAllSettings();
  void ApplyGeneral();
  void ApplyGraphic(bool Serialize);
  /// The bindings are read again from the settings.
  void ApplyControls();
  void UpdateOptions(bool Apply);
  void DeserializeSettings(bool Apply);
  void SerializeGraphic();
  /// Copies the preset named like quality entry `GraphicLevel` into the detailed drop-downs.
  void SetGraphicSettings(int GraphicLevel);
  /// The duplicate prompt's overwrite answer: the other action gives up the key; the prompt closes.
  void Rewrite();
  /// The prompt's cancel answer: the old key stays; the prompt closes.
  void BackRewrite();
  int GetCurrentResolution() const;
  int GetCustomQuality() const;

  void OnResolutionDropdownChange(const engine::Dropdown& dropdown);
  void OnQualityDropdownChange(const engine::Dropdown& dropdown);
  void OnAntialiasingDropdownChange(const engine::Dropdown& dropdown);
  void OnAnisotropicDropdownChange(const engine::Dropdown& dropdown);
  void OnTextureQualityDropdownChange(const engine::Dropdown& dropdown);
  void OnBlendWeightsDropdownChange(const engine::Dropdown& dropdown);
  void OnVSyncDropdownChange(const engine::Dropdown& dropdown);
  void OnShadowResolutionDropdownChange(const engine::Dropdown& dropdown);
  void OnShadowQualityDropdownChange(const engine::Dropdown& dropdown);
  void OnShadowCascadesDropdownChange(const engine::Dropdown& dropdown);
  void OnShadowProjecionDropdownChange(const engine::Dropdown& dropdown);
  void OnFullscreenChange(const engine::Toggle& toggle);

 private:
  struct Detail;
  static const std::vector<Detail>& Details();

  bool HasInputController() const;
  void HidePrompt();
  void FillDropdowns();
  void AttachHandlers();
  void ShowCurrentScreen();
  void TakeEngineQuality();
  void ApplyPostProcessing();
  void ApplyScreen();
  bool AnyDetailChanged() const;
  void SwitchToCustom();
  void SetDetail(const Detail& detail, int level);
  engine::QualitySettings& quality();

  bool working_ = false;
};
