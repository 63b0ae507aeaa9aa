#pragma once
// The game's own pages behind the publisher's privacy-policy and
// customer-service calls: two panels of the main menu, hidden until asked for,
// each naming the files it speaks of. A window run installs the service that
// opens them; adverts are never shown (the call is only recorded), and a
// headless run keeps the plain recorder.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "menus/PublisherService.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class MainMenuManager;

namespace content {

struct MenuTextFields;

class PublisherPanel : public engine::Component {
 public:
  enum class Page { PrivacyPolicy, CustomerService };

  Page page = Page::PrivacyPolicy;
  /// The folders or the file the page speaks of, written as it opens.
  engine::Ref<engine::Text> files;
};

/// Opens the scene's publisher panels; calls are recorded as the recorder does.
class PanelPublisher : public RecordedPublisher {
 public:
  /// `logFile`: the run's log, which the customer-service page asks to be sent.
  PanelPublisher(engine::Engine& engine, std::filesystem::path logFile);

  void ShowPrivacyPolicy() override;
  void ShowCustomerService() override;

 private:
  void Open(PublisherPanel::Page page, const std::string& files);

  engine::Engine& engine_;
  std::filesystem::path logFile_;
  bool missingSaid_ = false;
};

/// Installs a PanelPublisher for the life of this object, then puts the recorder back.
class PublisherPanelsInstalled {
 public:
  PublisherPanelsInstalled(engine::Engine& engine, std::filesystem::path logFile);
  ~PublisherPanelsInstalled();
  PublisherPanelsInstalled(const PublisherPanelsInstalled&) = delete;
  PublisherPanelsInstalled& operator=(const PublisherPanelsInstalled&) = delete;
};

/// The two panels under `parent` (hidden) and the two title-page buttons under
/// `title` that ask `menu` for them.
void BuildPublisherPanels(engine::Scene& scene, engine::Transform* parent, engine::Transform* title,
                          MainMenuManager& menu, MenuTextFields& texts);

}  // namespace content
