#pragma once
// The publisher's service the menu calls: an advert between pages, the privacy
// policy and the customer-service page. How they are carried out belongs to
// the front end; until one installs its own, the calls are recorded (and
// logged), which is all a headless run does.
#include <memory>

class PublisherService {
 public:
  virtual ~PublisherService() = default;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowPrivacyPolicy() = 0;
  virtual void ShowCustomerService() = 0;

  /// The installed service; a RecordedPublisher until a front end installs one.
  static PublisherService& Current();
  /// Null puts the recorder back.
  static void Install(std::unique_ptr<PublisherService> service);
};

/// Counts the calls and logs each one.
class RecordedPublisher : public PublisherService {
 public:
  int interstitials = 0;
  int privacyPolicies = 0;
  int customerServices = 0;

  void ShowInterstitialAd() override;
  void ShowPrivacyPolicy() override;
  void ShowCustomerService() override;
};
