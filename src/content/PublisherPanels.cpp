/*
 * Shows the privacy and contact pages in the main menu when the publisher service is asked for
 * them. BuildPublisherPanels makes both pages hidden, along with the title buttons that ask the
 * menu for them. PanelPublisher first records a call, then finds the page of that kind in the
 * scene, writes the paths into it and activates it. The page kind is the only link between the two
 * halves, so the publisher holds no pointer to a panel and works across scene changes.
 */
#include "content/PublisherPanels.h"

#include <memory>
#include <utility>

#include "content/MenuTexts.h"
#include "content/MenuWidgets.h"
#include "content/PageBack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/MainMenuManager.h"

namespace content {

using namespace widgets;

namespace {

/// One page's words, each with its place in the shared list of menu texts.
struct PanelWords {
  const char* name;
  PublisherPanel::Page page;
  MenuText headingPlace;
  const char* heading;
  MenuText bodyPlace;
  const char* body;
};

constexpr PanelWords kPrivacy{"PrivacyPanel", PublisherPanel::Page::PrivacyPolicy, MenuText::PrivacyHeading, "隐私政策",
                              MenuText::PrivacyBody,
                              "Kurune 不收集、不发送任何个人信息，也不显示广告。存档、设置和偏好只保存在这台电脑上，"
                              "就在下面的文件夹里。"};
constexpr PanelWords kContact{"ContactPanel", PublisherPanel::Page::CustomerService, MenuText::ContactHeading, "联系我们",
                              MenuText::ContactBody,
                              "遇到问题或有建议？请写信给提供这款游戏的人，说明发生了什么、在哪一步，"
                              "并附上游戏的日志文件："};

// Builds one page from its words: a dimmed cover over the parent, and on it a sheet with heading,
// body, file list and close button. The heading and body are also registered in `texts` under
// their places, so they can be found again through that list.
void BuildPanel(Scene& scene, Transform* parent, const PanelWords& words, MenuTextFields& texts) {
  GameObject* panel = Cover(scene, words.name, parent);
  Fill(panel, kDimColour);
  auto* page = panel->AddComponent<PublisherPanel>();
  page->page = words.page;
  GameObject* sheet = Widget(scene, "Sheet", panel->transform(), kCentre, {0.0f, 0.0f}, {820.0f, 480.0f});
  Fill(sheet, kSolidSheetColour);
  Transform* s = sheet->transform();
  texts.Set(words.headingPlace, Label(scene, "Heading", s, kCentre, {0.0f, 190.0f}, {760.0f, 56.0f}, words.heading, 36));
  texts.Set(words.bodyPlace, Label(scene, "Body", s, kCentre, {0.0f, 60.0f}, {760.0f, 170.0f}, words.body, 24,
                                   TextAnchor::UpperLeft));
  // Starts empty, since the paths are only known when Open writes them. It begins 10 below the
  // body: the body ends at 60 - 85 = -25 and this starts at -80 + 45 = -35.
  page->files = Label(scene, "Files", s, kCentre, {0.0f, -80.0f}, {760.0f, 90.0f}, "", 20, TextAnchor::UpperLeft);
  engine::Button* close = TextButton(scene, "Close", s, {0.0f, -190.0f}, "关闭");
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  // Both pages close with the same word; the list holds it once, for the first.
  if (words.page == PublisherPanel::Page::PrivacyPolicy) texts.Set(MenuText::PanelClose, Caption(*close));
  // Going back presses the button itself, so both ways of closing run the same listeners.
  panel->AddComponent<PageBack>()->back = [close] { close->Press(); };
  panel->SetActive(false);
}

}  // namespace

PanelPublisher::PanelPublisher(engine::Engine& engine, std::filesystem::path logFile)
    : engine_(engine), logFile_(std::move(logFile)) {}

void PanelPublisher::ShowPrivacyPolicy() {
  // Recorded before opening, so the call is kept even when the scene has no page to show.
  RecordedPublisher::ShowPrivacyPolicy();
  const engine::Application& app = engine_.application();
  Open(PublisherPanel::Page::PrivacyPolicy, app.documentsPath().string() + "\n" + app.persistentDataPath().string());
}

void PanelPublisher::ShowCustomerService() {
  RecordedPublisher::ShowCustomerService();
  Open(PublisherPanel::Page::CustomerService, logFile_.string());
}

void PanelPublisher::Open(PublisherPanel::Page page, const std::string& files) {
  // The pages are hidden until opened, so the search has to include inactive objects or it would
  // find none.
  for (PublisherPanel* panel : engine_.FindObjectsOfType<PublisherPanel>(true)) {
    if (panel->page != page) continue;
    if (panel->files) panel->files->text = files;
    panel->gameObject()->SetActive(true);
    return;
  }
  // The flag covers both pages and lasts as long as the publisher, so repeated calls in scenes
  // without pages give one warning in total.
  if (!missingSaid_) engine::Log::Warning("publisher: this scene has no page to show; the call is only recorded");
  missingSaid_ = true;
}

// The installed publisher keeps a reference to the engine, so this object must be destroyed before
// the engine is.
PublisherPanelsInstalled::PublisherPanelsInstalled(engine::Engine& engine, std::filesystem::path logFile) {
  PublisherService::Install(std::make_unique<PanelPublisher>(engine, std::move(logFile)));
}

PublisherPanelsInstalled::~PublisherPanelsInstalled() { PublisherService::Install(nullptr); }

// The buttons keep `menu` by reference, so it must live as long as they can be pressed.
void BuildPublisherPanels(Scene& scene, Transform* parent, Transform* title, MainMenuManager& menu,
                          MenuTextFields& texts) {
  engine::Button* privacy = TextButton(scene, "Privacy", title, {-140.0f, -300.0f}, "隐私政策");
  privacy->onClick.AddListener([&menu] { menu.OnClickYinsi(); });
  texts.Set(MenuText::Privacy, Caption(*privacy));
  engine::Button* contact = TextButton(scene, "Contact", title, {140.0f, -300.0f}, "联系我们");
  contact->onClick.AddListener([&menu] { menu.OnClickKefu(); });
  texts.Set(MenuText::Contact, Caption(*contact));
  BuildPanel(scene, parent, kPrivacy, texts);
  BuildPanel(scene, parent, kContact, texts);
}

}  // namespace content
