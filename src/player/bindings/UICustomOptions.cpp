/*
 * Connects the options screen to the engine's quality settings, the screen, the post-processing
 * profile and the settings file. Start fills the drop-downs, loads or creates the saved settings,
 * and only then attaches the handlers. After that a change in a drop-down just records a level and
 * a changed flag, and ApplyAllSettings later carries the flagged ones to the engine and saves
 * them. The nine detailed settings share one table, Details, which the load, apply, save and
 * preset code loops over. The duplicate-key prompt's answers are passed on to InputController.
 */
#include "player/bindings/UICustomOptions.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "persistence/ConfigHandler.h"
#include "player/bindings/InputController.h"
#include "player/bindings/QualityIndex.h"

namespace {

constexpr const char* kGameSection = "Game";
constexpr const char* kGraphicSection = "Graphic";
constexpr const char* kVolumeKey = "Volume";
constexpr const char* kSensitivityKey = "Sensitivity";
constexpr const char* kQualityKey = "GraphicQuality";
constexpr const char* kShadowDistanceKey = "ShadowDistance";

// A float as its shortest text, the way the settings file keeps numbers.
std::string FloatText(float value) {
  // The shortest text of a float is well under 32 characters, and std::to_chars writes no
  // terminator, so the string is cut at the returned end.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// A toggle that is not assigned counts as off, both when the effects are applied and when they are
// saved.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

// Recording is all a detail's handler does. The engine keeps its old setting until ApplyGraphic
// finds the flag raised.
void Record(int& level, bool& changed, const engine::Dropdown& dropdown) {
  level = dropdown.value();
  changed = true;
}

}  // namespace

// One detailed graphics setting: its key, its widget, level and changed flag,
// and how it meets the engine's quality settings and the presets.
struct UICustomOptions::Detail {
  // The settings file stores the value under exactly this text, so a changed spelling would no
  // longer find values already saved.
  const char* key;
  // This and the next three are pointers to members, so a single table serves every instance and
  // is used through this->*.
  engine::Ref<engine::Dropdown> UICustomOptions::*dropdown;
  int UICustomOptions::*level;
  bool UICustomOptions::*changed;
  void (UICustomOptions::*onChange)(const engine::Dropdown&);
  // The index is always the drop-down entry. apply converts it to the engine's own value and read
  // converts back, so entry 2 of Antialiasing sets 4 samples and 4 samples read as entry 2.
  void (*apply)(engine::QualitySettings&, int index);
  int (*read)(const engine::QualitySettings&);
  int (*preset)(const QualityLevels&);
};

// In the order the "Graphic" section lists them.
const std::vector<UICustomOptions::Detail>& UICustomOptions::Details() {
  using Q = engine::QualitySettings;
  using P = QualityLevels;
  // The vector is static and const because the listeners made in AttachHandlers keep references to
  // its elements. It must not be rebuilt or resized while they exist.
  static const std::vector<Detail> details{
      {"Antialiasing", &UICustomOptions::AntialiasingDropdown, &UICustomOptions::AntialiasingLevel,
       &UICustomOptions::antiaChanged, &UICustomOptions::OnAntialiasingDropdownChange,
       [](Q& q, int i) { q.setAntiAliasing(QualityIndex::AntialiasingSamples(i)); },
       [](const Q& q) { return QualityIndex::AntialiasingIndex(q.antiAliasing()); },
       [](const P& p) { return static_cast<int>(p.m_Antialiasing); }},
      {"Anisotropic", &UICustomOptions::AnisotropicDropdown, &UICustomOptions::AnisotropicLevel,
       &UICustomOptions::anisoChanged, &UICustomOptions::OnAnisotropicDropdownChange,
       [](Q& q, int i) { q.anisotropicFiltering = static_cast<engine::AnisotropicFiltering>(i); },
       [](const Q& q) { return static_cast<int>(q.anisotropicFiltering); },
       [](const P& p) { return static_cast<int>(p.m_AnisotropicFiltering); }},
      {"TextureQuality", &UICustomOptions::TextureQualityDropdown, &UICustomOptions::TextureQualityLevel,
       &UICustomOptions::tqChanged, &UICustomOptions::OnTextureQualityDropdownChange,
       [](Q& q, int i) { q.setMasterTextureLimit(QualityIndex::TextureLimit(i)); },
       [](const Q& q) { return QualityIndex::TextureLimit(q.masterTextureLimit()); },
       [](const P& p) { return static_cast<int>(p.m_TextureQuality); }},
      {"BlendWeight", &UICustomOptions::BlendWeightsDropdown, &UICustomOptions::BlendWeightsLevel,
       &UICustomOptions::bwChanged, &UICustomOptions::OnBlendWeightsDropdownChange,
       [](Q& q, int i) { q.setBlendWeights(QualityIndex::BlendWeightBones(i)); },
       [](const Q& q) { return QualityIndex::BlendWeightIndex(q.blendWeights()); },
       [](const P& p) { return static_cast<int>(p.m_BlendWeights); }},
      {"VSync", &UICustomOptions::VSyncDropdown, &UICustomOptions::VSyncLevel, &UICustomOptions::vsyncChanged,
       &UICustomOptions::OnVSyncDropdownChange, [](Q& q, int i) { q.setVSyncCount(i); },
       [](const Q& q) { return q.vSyncCount(); }, [](const P& p) { return static_cast<int>(p.m_VSync); }},
      {"ShadowResolution", &UICustomOptions::ShadowResolutionDropdown, &UICustomOptions::ShadowResolutionLevel,
       &UICustomOptions::swResChanged, &UICustomOptions::OnShadowResolutionDropdownChange,
       [](Q& q, int i) { q.shadowResolution = static_cast<engine::ShadowResolution>(i); },
       [](const Q& q) { return static_cast<int>(q.shadowResolution); },
       [](const P& p) { return static_cast<int>(p.m_ShadowResolution); }},
      {"ShadowQuality", &UICustomOptions::ShadowQualityDropdown, &UICustomOptions::ShadowQualityLevel,
       &UICustomOptions::swQChanged, &UICustomOptions::OnShadowQualityDropdownChange,
       [](Q& q, int i) { q.shadows = static_cast<engine::ShadowQuality>(i); },
       [](const Q& q) { return static_cast<int>(q.shadows); },
       [](const P& p) { return static_cast<int>(p.m_ShadowQuality); }},
      {"ShadowCascades", &UICustomOptions::ShadowCascadesDropdown, &UICustomOptions::ShadowCascadesLevel,
       &UICustomOptions::swCasChanged, &UICustomOptions::OnShadowCascadesDropdownChange,
       [](Q& q, int i) { q.setShadowCascades(QualityIndex::ShadowCascadeCount(i)); },
       [](const Q& q) { return QualityIndex::ShadowCascadeIndex(q.shadowCascades()); },
       [](const P& p) { return static_cast<int>(p.m_ShadowCascades); }},
      {"ShadowProjecion", &UICustomOptions::ShadowProjecionDropdown, &UICustomOptions::ShadowProjecionLevel,
       &UICustomOptions::swProjChanged, &UICustomOptions::OnShadowProjecionDropdownChange,
       [](Q& q, int i) { q.shadowProjection = static_cast<engine::ShadowProjection>(i); },
       [](const Q& q) { return static_cast<int>(q.shadowProjection); },
       [](const P& p) { return static_cast<int>(p.m_ShadowProjection); }},
  };
  return details;
}

void UICustomOptions::Awake() {
  if (!configHandler) configHandler = GetComponent<ConfigHandler>();
  if (!inputController) inputController = GetComponent<InputController>();
  std::vector<engine::Resolution> sizes = engine()->System<engine::RenderWorld>().screen.resolutions();
  // The sizes are taken from last to first and repeats are dropped, so a list A, B, B, C becomes
  // C, B, A. FillDropdowns keeps this order, which makes a drop-down entry's index also the index
  // into Resolutions.
  for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) {
    if (std::find(Resolutions.begin(), Resolutions.end(), *size) == Resolutions.end()) Resolutions.push_back(*size);
  }
  if (!configHandler || !inputController) {
    engine::Log::Error("Options Error: UICustomOptions does not work without ConfigHandler and InputController script!");
    return;
  }
  // Start and Update do nothing while this is false, so the code they reach at load may use
  // configHandler without testing it.
  working_ = true;
}

void UICustomOptions::Start() {
  if (!working_) return;
  // The entries must exist before UpdateOptions selects among them, since a drop-down cannot show
  // an entry it lacks.
  FillDropdowns();
  // A level keeps its settings on the "GAMEMANAGER" object; the menu has none.
  UpdateOptions(gameObject()->name() != ConfigHandler::kLevelObjectName);
  // The handlers come after the load, so that filling the widgets from the settings does not count
  // as the player's change and raise flags.
  AttachHandlers();
  ShowCurrentScreen();
}

void UICustomOptions::FillDropdowns() {
  if (ResolutionDropdown) {
    ResolutionDropdown->ClearOptions();
    std::vector<std::string> sizes;
    for (const engine::Resolution& size : Resolutions)
      sizes.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
    ResolutionDropdown->AddOptions(sizes);
  }
  if (QualityDropdown) {
    QualityDropdown->ClearOptions();
    std::vector<std::string> names;
    if (graphicSettings) {
      for (const QualityLevels& preset : graphicSettings->qualityLevels) names.push_back(preset.QualityName);
    }
    // The custom entry goes last, after the presets, and GetCustomQuality relies on that place.
    names.push_back(kCustomQualityName);
    QualityDropdown->AddOptions(names);
  }
}

void UICustomOptions::AttachHandlers() {
  if (ResolutionDropdown)
    ResolutionDropdown->onValueChanged.AddListener([this](int) { OnResolutionDropdownChange(*ResolutionDropdown); });
  if (QualityDropdown)
    QualityDropdown->onValueChanged.AddListener([this](int) { OnQualityDropdownChange(*QualityDropdown); });
  for (const Detail& detail : Details()) {
    engine::Ref<engine::Dropdown>& dropdown = this->*detail.dropdown;
    // The listener captures the table element by reference, which holds because the table is
    // static. The drop-down is looked up again through the member at each call.
    if (dropdown) dropdown->onValueChanged.AddListener([this, &detail](int) { (this->*detail.onChange)(*(this->*detail.dropdown)); });
  }
  if (FullscreenToggle) FullscreenToggle->onValueChanged.AddListener([this](bool) { OnFullscreenChange(*FullscreenToggle); });
}

// The widgets show the screen as it is and the post-processing as the profile has it.
void UICustomOptions::ShowCurrentScreen() {
  ResolutionLevel = GetCurrentResolution();
  if (ResolutionDropdown) ResolutionDropdown->setValue(ResolutionLevel);
  fullscreen = engine()->System<engine::RenderWorld>().screen.fullScreen();
  if (FullscreenToggle) FullscreenToggle->setIsOn(fullscreen);
  if (postProcessing) {
    if (GrainToggle) GrainToggle->setIsOn(postProcessing->grain.enabled);
    if (BloomToggle) BloomToggle->setIsOn(postProcessing->bloom.enabled);
    if (MotionBlurToggle) MotionBlurToggle->setIsOn(postProcessing->motionBlur.enabled);
    if (AmbientOccToggle) AmbientOccToggle->setIsOn(postProcessing->ambientOcclusion.enabled);
  }
  // The handlers are already attached, so setting the widgets above can raise these two flags.
  // Clearing them keeps the next apply from setting a screen that nobody changed.
  resChanged = false;
  fullscreenChanged = false;
}

void UICustomOptions::Update() {
  if (!working_) return;
  if (shadowDistanceText && ShadowDistanceSlider) shadowDistanceText->text = FloatText(ShadowDistanceSlider->value());
  // A detail changed by hand means the selection no longer matches a preset. isLoaded holds this
  // back until the load is done, and qChanged keeps the flags raised by choosing a preset from
  // being taken for hand edits.
  if (!qChanged && isLoaded && AnyDetailChanged()) SwitchToCustom();
}

bool UICustomOptions::AnyDetailChanged() const {
  return std::any_of(Details().begin(), Details().end(), [this](const Detail& detail) { return this->*detail.changed; });
}

void UICustomOptions::SwitchToCustom() {
  // This is raised before the drop-down moves, so that OnQualityDropdownChange only records the
  // level and does not look for a preset to load.
  custom = true;
  QualityLevel = GetCustomQuality();
  if (QualityDropdown) QualityDropdown->setValue(QualityLevel);
}

void UICustomOptions::ApplyAllSettings() {
  ApplyGeneral();
  ApplyGraphic(true);
  // The controls need no saving here, because InputController writes each rebind as it happens.
  // This only makes it read the saved bindings again.
  ApplyControls();
  if (configHandler) configHandler->ShowSpinner(kApplySpinnerSeconds);
}

void UICustomOptions::ApplyGeneral() {
  if (!configHandler) return;
  if (VolumeSlider) configHandler->Serialize(kGameSection, kVolumeKey, FloatText(VolumeSlider->value()));
  if (SensitivitySlider) configHandler->Serialize(kGameSection, kSensitivityKey, FloatText(SensitivitySlider->value()));
}

void UICustomOptions::ApplyGraphic(bool Serialize) {
  if (!Serialize) {
    // A call that does not save pushes all nine settings to the engine, whatever was flagged. A
    // saving call applies just the flagged ones but still writes the complete section.
    for (const Detail& detail : Details()) this->*detail.changed = true;
  }
  ApplyPostProcessing();
  ApplyScreen();
  engine::QualitySettings& settings = quality();
  for (const Detail& detail : Details()) {
    if (!(this->*detail.changed)) continue;
    detail.apply(settings, this->*detail.level);
    // Lowering the flag marks the level as applied. Left up, it would make Update see a change by
    // hand and switch to the custom entry.
    this->*detail.changed = false;
  }
  if (Serialize) SerializeGraphic();
}

void UICustomOptions::ApplyPostProcessing() {
  if (!postProcessing) return;
  postProcessing->grain.enabled = IsOn(GrainToggle);
  postProcessing->bloom.enabled = IsOn(BloomToggle);
  postProcessing->motionBlur.enabled = IsOn(MotionBlurToggle);
  postProcessing->ambientOcclusion.enabled = IsOn(AmbientOccToggle);
}

void UICustomOptions::ApplyScreen() {
  engine::Screen& screen = engine()->System<engine::RenderWorld>().screen;
  if (fullscreenChanged) {
    // The mode is set first, and the resolution step below passes the same value again, so both
    // requests agree when both changed.
    screen.setFullScreen(fullscreen);
    fullscreenChanged = false;
  }
  if (resChanged) {
    // A screen that offers no sizes, or a level past them, keeps its size.
    if (ResolutionLevel >= 0 && ResolutionLevel < static_cast<int>(Resolutions.size())) {
      const engine::Resolution& size = Resolutions[static_cast<std::size_t>(ResolutionLevel)];
      screen.SetResolution(size.width, size.height, fullscreen);
    }
    // The flag is lowered even when the level was out of range, so the same unusable request is
    // not repeated at the next apply.
    resChanged = false;
  }
}

void UICustomOptions::ApplyControls() {
  if (HasInputController()) inputController->RefreshInputs();
}

void UICustomOptions::UpdateOptions(bool Apply) {
  // Both sections must be present for a load. Otherwise the engine's present quality becomes the
  // starting point and is saved, and Apply plays no part.
  if (configHandler->ContainsSection(kGraphicSection) && configHandler->ContainsSection(kGameSection)) {
    DeserializeSettings(Apply);
    return;
  }
  TakeEngineQuality();
  SerializeGraphic();
  isLoaded = true;
}

void UICustomOptions::TakeEngineQuality() {
  const engine::QualitySettings& settings = quality();
  QualityLevel = settings.GetQualityLevel();
  if (QualityDropdown) {
    QualityDropdown->SetValueWithoutNotify(QualityLevel);
    // The value is read back because the drop-down may have settled on another entry than the one
    // asked for. QualityLevel then names what is shown.
    QualityLevel = QualityDropdown->value();
  }
  // The engine's counts become entry indices here, for example 4 bones become entry 2. SetDetail
  // does not notify, so no changed flag goes up.
  for (const Detail& detail : Details()) SetDetail(detail, detail.read(settings));
  if (ShadowDistanceSlider) ShadowDistanceSlider->setValue(settings.shadowDistance());
}

void UICustomOptions::DeserializeSettings(bool Apply) {
  const auto readToggle = [this](const engine::Ref<engine::Toggle>& toggle, const char* key) {
    if (toggle) toggle->setIsOn(configHandler->DeserializeBool(kGraphicSection, key));
  };
  readToggle(GrainToggle, "PostP_Grain");
  readToggle(BloomToggle, "PostP_Bloom");
  readToggle(MotionBlurToggle, "PostP_MotionBlur");
  readToggle(AmbientOccToggle, "PostP_AmbientOcclusion");
  QualityLevel = configHandler->DeserializeInt(kGraphicSection, kQualityKey);
  if (QualityDropdown) {
    QualityDropdown->SetValueWithoutNotify(QualityLevel);
    QualityLevel = QualityDropdown->value();
  }
  for (const Detail& detail : Details()) SetDetail(detail, configHandler->DeserializeInt(kGraphicSection, detail.key));
  // Written as a number with a fraction; the whole-step slider takes the nearest step.
  if (ShadowDistanceSlider) ShadowDistanceSlider->setValue(configHandler->DeserializeFloat(kGraphicSection, kShadowDistanceKey));
  if (VolumeSlider) VolumeSlider->setValue(configHandler->DeserializeFloat(kGameSection, kVolumeKey));
  if (SensitivitySlider) SensitivitySlider->setValue(configHandler->DeserializeFloat(kGameSection, kSensitivityKey));
  // This comes after the widgets are filled, because ApplyGraphic takes the effects from the
  // toggles and, when saving, the shadow distance from the slider.
  ApplyGraphic(Apply);
  // Set last, so that Update starts watching for changes by hand only after the load has applied
  // its levels.
  isLoaded = true;
}

// The level and the drop-down agree: a drop-down shows only its own entries.
void UICustomOptions::SetDetail(const Detail& detail, int level) {
  this->*detail.level = level;
  engine::Ref<engine::Dropdown>& dropdown = this->*detail.dropdown;
  // Without a widget the level stays as given, and it is still applied and saved.
  if (!dropdown) return;
  dropdown->SetValueWithoutNotify(level);
  this->*detail.level = dropdown->value();
}

void UICustomOptions::SerializeGraphic() {
  if (!configHandler) return;
  ConfigHandler::SectionKeys keys;
  keys["PostP_Grain"] = BoolText(IsOn(GrainToggle));
  keys["PostP_Bloom"] = BoolText(IsOn(BloomToggle));
  keys["PostP_MotionBlur"] = BoolText(IsOn(MotionBlurToggle));
  keys["PostP_AmbientOcclusion"] = BoolText(IsOn(AmbientOccToggle));
  keys[kQualityKey] = std::to_string(QualityLevel);
  for (const Detail& detail : Details()) keys[detail.key] = std::to_string(this->*detail.level);
  keys[kShadowDistanceKey] = FloatText(ShadowDistanceSlider ? ShadowDistanceSlider->value() : 0.0f);
  // All fifteen keys go out in one call: four effects, the quality entry, nine details and the
  // shadow distance, which is 0 when there is no slider.
  configHandler->Serialize(kGraphicSection, keys);
}

void UICustomOptions::SetGraphicSettings(int GraphicLevel) {
  if (!QualityDropdown || !graphicSettings) return;
  if (GraphicLevel < 0 || GraphicLevel >= static_cast<int>(QualityDropdown->options.size())) return;
  const std::string& name = QualityDropdown->options[static_cast<std::size_t>(GraphicLevel)].text;
  const auto& presets = graphicSettings->qualityLevels;
  // The preset is matched by the entry's text rather than by its index, and the first preset of
  // that name wins.
  const auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&name](const QualityLevels& entry) { return entry.QualityName == name; });
  // "Custom" names no preset: the detailed settings stay as they are.
  if (preset == presets.end()) return;
  for (const Detail& detail : Details()) {
    SetDetail(detail, detail.preset(*preset));
    // SetDetail changes the drop-down silently, so the flag is raised by hand. A preset with
    // m_Antialiasing 2 thus shows entry 2 now and sets 4 samples at the next apply.
    this->*detail.changed = true;
  }
  if (ShadowDistanceSlider) ShadowDistanceSlider->setValue(preset->m_ShadowDistance);
  qChanged = true;
}

void UICustomOptions::Rewrite() {
  // RewriteKeycode was stored by InputController::RebindKey when it opened the prompt, so this
  // hands the same key name back to it.
  if (HasInputController()) inputController->Rewrite(RewriteKeycode);
  HidePrompt();
}

void UICustomOptions::BackRewrite() {
  if (HasInputController()) inputController->BackRewrite();
  // The prompt closes even when no controller could take the answer, so it does not stay on the
  // screen.
  HidePrompt();
}

int UICustomOptions::GetCurrentResolution() const {
  const engine::Screen& screen = engine()->System<engine::RenderWorld>().screen;
  const auto found = std::find(Resolutions.begin(), Resolutions.end(), engine::Resolution{screen.width(), screen.height()});
  // A current size that is not in the list is shown as the first entry, which also covers an empty
  // list.
  return found == Resolutions.end() ? 0 : static_cast<int>(found - Resolutions.begin());
}

int UICustomOptions::GetCustomQuality() const {
  // With three presets the drop-down has four entries and this gives 3. Without a drop-down the
  // number of presets gives the same 3.
  if (QualityDropdown && !QualityDropdown->options.empty()) return static_cast<int>(QualityDropdown->options.size()) - 1;
  return graphicSettings ? static_cast<int>(graphicSettings->qualityLevels.size()) : 0;
}

void UICustomOptions::OnResolutionDropdownChange(const engine::Dropdown& dropdown) { Record(ResolutionLevel, resChanged, dropdown); }

void UICustomOptions::OnQualityDropdownChange(const engine::Dropdown& dropdown) {
  if (!custom) SetGraphicSettings(dropdown.value());
  // The level is recorded in either case, since SetGraphicSettings changes the details but not
  // QualityLevel.
  QualityLevel = dropdown.value();
}

void UICustomOptions::OnAntialiasingDropdownChange(const engine::Dropdown& d) { Record(AntialiasingLevel, antiaChanged, d); }
void UICustomOptions::OnAnisotropicDropdownChange(const engine::Dropdown& d) { Record(AnisotropicLevel, anisoChanged, d); }
void UICustomOptions::OnTextureQualityDropdownChange(const engine::Dropdown& d) { Record(TextureQualityLevel, tqChanged, d); }
void UICustomOptions::OnBlendWeightsDropdownChange(const engine::Dropdown& d) { Record(BlendWeightsLevel, bwChanged, d); }
void UICustomOptions::OnVSyncDropdownChange(const engine::Dropdown& d) { Record(VSyncLevel, vsyncChanged, d); }
void UICustomOptions::OnShadowResolutionDropdownChange(const engine::Dropdown& d) {
  Record(ShadowResolutionLevel, swResChanged, d);
}
void UICustomOptions::OnShadowQualityDropdownChange(const engine::Dropdown& d) { Record(ShadowQualityLevel, swQChanged, d); }
void UICustomOptions::OnShadowCascadesDropdownChange(const engine::Dropdown& d) {
  Record(ShadowCascadesLevel, swCasChanged, d);
}
void UICustomOptions::OnShadowProjecionDropdownChange(const engine::Dropdown& d) {
  Record(ShadowProjecionLevel, swProjChanged, d);
}

void UICustomOptions::OnFullscreenChange(const engine::Toggle& toggle) {
  // The new mode is only noted here. ApplyScreen switches the screen, and it also passes this
  // value along with a new resolution.
  fullscreen = toggle.isOn();
  fullscreenChanged = true;
}

bool UICustomOptions::HasInputController() const {
  if (!inputController) engine::Log::Error("Options Error: InputController script does not found!");
  return static_cast<bool>(inputController);
}

void UICustomOptions::HidePrompt() {
  if (DuplicateInputGo) DuplicateInputGo->SetActive(false);
}

engine::QualitySettings& UICustomOptions::quality() { return engine()->System<engine::RenderWorld>().quality; }
