/*
 * Owns the single process-wide publisher service and the recorder that fills in when no other is
 * installed, so callers always go through whichever one is current.
 */
#include "menus/PublisherService.h"

#include "engine/core/Log.h"

namespace {
// Built on first use, so Current() never finds an empty pointer.
std::unique_ptr<PublisherService>& Installed() {
  static std::unique_ptr<PublisherService> service = std::make_unique<RecordedPublisher>();
  return service;
}
}  // namespace

PublisherService& PublisherService::Current() { return *Installed(); }

void PublisherService::Install(std::unique_ptr<PublisherService> service) {
  // The assignment destroys the previous service; a reference kept from an earlier Current() must
  // not be used afterwards.
  Installed() = service ? std::move(service) : std::make_unique<RecordedPublisher>();
}

void RecordedPublisher::ShowInterstitialAd() {
  ++interstitials;
  engine::Log::Info("publisher: interstitial advert");
}

void RecordedPublisher::ShowPrivacyPolicy() {
  ++privacyPolicies;
  engine::Log::Info("publisher: privacy policy");
}

void RecordedPublisher::ShowCustomerService() {
  ++customerServices;
  engine::Log::Info("publisher: customer service");
}
