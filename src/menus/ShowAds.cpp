/*
 * Asks whichever publisher service is installed at that moment for an interstitial.
 */
#include "menus/ShowAds.h"

#include "menus/PublisherService.h"

void ShowAds::OnEnable() { PublisherService::Current().ShowInterstitialAd(); }
