/*
 * Sets up banners, interstitials and rewarded adverts, keeps them across scene loads and shows or
 * hides them on request. Awake comes first: it takes the services and account identifiers,
 * prepares the hand-over to the main thread, registers the video listener and then creates the ad
 * units. The interstitial's closing event does not touch the manager directly but posts an effect
 * that runs only if the manager still exists. Banners and the interstitial may be absent, so the
 * show and hide calls test for them.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "game/ads/MainThreadHandOver.h"

namespace gw {

void AdManager::Describe(Describer& d) {
  d.Field("videoIntersitialID", videoIntersitialID);
  d.Field("videoRewardedID", videoRewardedID);
  d.Operation("ShowMenuBanner", &AdManager::ShowMenuBanner);
  d.Operation("HideMenuBanner", &AdManager::HideMenuBanner);
  d.Operation("ShowLoadingBanners", &AdManager::ShowLoadingBanners);
  d.Operation("HideLoadingBanners", &AdManager::HideLoadingBanners);
  d.Operation("ShowGamePlayBanner", &AdManager::ShowGamePlayBanner);
  d.Operation("HideGamePlayBanner", &AdManager::HideGamePlayBanner);
  d.Operation("ShowInterstitial", &AdManager::ShowInterstitial);
  d.Operation("CheckForADS", &AdManager::CheckForADS);
  d.Operation("ShowRwewardedAds", &AdManager::ShowRwewardedAds);
  d.Operation("IsRewardReady", &AdManager::IsRewardReady);
}

// A second manager (a scene that holds one loaded again) keeps out of the way entirely: were it
// to set up as well, it would register a second listener and every watched video would be
// granted twice.
void AdManager::Awake() {
  if (instance) return;
  services_ = AdServices::Current();
  if (!services_) {
    // Returning here leaves instance unset, so a manager created later tries the set-up again.
    Log::Warning("AdManager: no ad services are installed for this run; the game runs without ads");
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
  self_ = this;
  const AdAccount& account = services_->account;
  bannerID = account.bannerID;
  intersitialID = account.intersitialID;
  rewardedID = account.rewardedID;
  rewardedIntertitialID = account.rewardedIntertitialID;
  videoGameID = account.videoGameID;
  // Made before the ad units, so that the hand-over exists by the time their callbacks are wired.
  handOver_ = std::make_shared<MainThreadHandOver>(world().mainThreadQueue());

  services_->adUnit->Initialize([] {});
  services_->video->Initialize(videoGameID);
  services_->video->AddListener(this);
  listening_ = true;
  // The steps run in order, so a refusal while creating banners also skips the interstitial and
  // the rewarded ad. The video service was set up before them and is not affected.
  try {
    CreateBanners();
    CreatreIntersitial();
    CreateRewardeAd();
  } catch (const AdServiceError& e) {
    // What was made stays in use; every step checks for what it needs.
    Log::Warning(std::string("AdManager: the ad-unit service refused the set-up: ") + e.what());
  }
}

void AdManager::OnDestroy() {
  // Both members are tested because Awake may have returned before setting them, as it does in a
  // second manager.
  if (handOver_) handOver_->Close();
  if (listening_) services_->video->RemoveListener(this);
  listening_ = false;
}

void AdManager::ToMainThread::operator()(std::function<void(AdManager&)> effect) const {
  // The closure takes its own copy of the reference, since this functor may be gone when the
  // effect runs. The manager is looked up only then, and the effect is dropped if it no longer
  // exists.
  gate->Post([self = self, effect = std::move(effect)] {
    if (AdManager* manager = self.Get()) effect(*manager);
  });
}

// An unknown name and a banner that was not created both give null, so the caller cannot tell them
// apart.
BannerView* AdManager::BannerNamed(std::string_view field) const {
  if (field == "gameplayBanner") return gameplayBanner.get();
  if (field == "menuBanner1") return menuBanner1.get();
  if (field == "menuBanner2") return menuBanner2.get();
  if (field == "loadingBanner1") return loadingBanner1.get();
  if (field == "loadingBanner2") return loadingBanner2.get();
  return nullptr;
}

// --- Banners -----------------------------------------------------------------------------------

void AdManager::CreateBanners() {
  AdUnitService& service = *services_->adUnit;
  // Only the custom-sized banner has its own catch: if it is refused, the other four are still
  // created.
  try {
    gameplayBanner = service.CreateBanner(bannerID, AdSize{250, 150}, AdPosition::BottomLeft);
  } catch (const std::exception&) {
    gameplayBanner.reset();
  }
  menuBanner1 = service.CreateBanner(bannerID, AdSize::Banner(), AdPosition::TopLeft);
  menuBanner2 = service.CreateBanner(bannerID, AdSize::Banner(), AdPosition::TopRight);
  loadingBanner1 = service.CreateBanner(bannerID, AdSize::MediumRectangle(), AdPosition::TopLeft);
  loadingBanner2 = service.CreateBanner(bannerID, AdSize::MediumRectangle(), AdPosition::TopRight);
  request = service.BuildRequest();
  for (BannerView* banner : {gameplayBanner.get(), menuBanner1.get(), menuBanner2.get(),
                             loadingBanner1.get(), loadingBanner2.get()})
    if (banner) banner->LoadAd(request);
  // All the banners are hidden as soon as loading is requested, so they wait for a Show call.
  if (gameplayBanner) gameplayBanner->Hide();
  HideMenuBanner();
  HideLoadingBanners();
}

void AdManager::ShowMenuBanner() {
  Log::Info("Showing Menu Banner");
  // Each banner is tested on its own, so a missing one does not hold back the other.
  if (menuBanner1) menuBanner1->Show();
  if (menuBanner2) menuBanner2->Show();
}

void AdManager::HideMenuBanner() {
  Log::Info("Hiding Menu Banner");
  if (menuBanner1) menuBanner1->Hide();
  if (menuBanner2) menuBanner2->Hide();
}

void AdManager::ShowLoadingBanners() {
  if (loadingBanner1) loadingBanner1->Show();
  if (loadingBanner2) loadingBanner2->Show();
}

void AdManager::HideLoadingBanners() {
  if (loadingBanner1) loadingBanner1->Hide();
  if (loadingBanner2) loadingBanner2->Hide();
}

void AdManager::ShowGamePlayBanner() {
  if (gameplayBanner) gameplayBanner->Show();
}

void AdManager::HideGamePlayBanner() {
  if (gameplayBanner) gameplayBanner->Hide();
}

// --- Interstitial ------------------------------------------------------------------------------

void AdManager::CreatreIntersitial() {
  interstitial = services_->adUnit->CreateInterstitial(intersitialID);
  // The helper is captured by value because the callback outlives this function.
  interstitial->OnAdClosed.Subscribe(
      [post = MainThread()] { post([](AdManager& m) { m.Interstitial_OnAdClosed(); }); });
  request = services_->adUnit->BuildRequest();
  interstitial->LoadAd(request);
}

// Loads the next advert into the same object, so the subscription made at creation keeps working
// for later closings.
void AdManager::Interstitial_OnAdClosed() {
  request = services_->adUnit->BuildRequest();
  interstitial->LoadAd(request);
}

void AdManager::ShowInterstitial() {
  if (!services_) return;
  // The video service stands in only when no interstitial object exists; one that is still loading
  // shows nothing and does not fall back to video.
  if (interstitial) {
    if (interstitial->IsLoaded()) interstitial->Show();
    return;
  }
  if (services_->video->IsReady(videoIntersitialID)) services_->video->Show(videoIntersitialID);
}

// Asks again for whatever is not ready, such as an advert whose earlier load failed; one already
// loaded is left alone.
void AdManager::CheckForADS() {
  if (!services_) return;
  if (interstitial && !interstitial->IsLoaded()) {
    request = services_->adUnit->BuildRequest();
    interstitial->LoadAd(request);
  }
  if (rewardedAd && !rewardedAd->IsLoaded()) {
    request = services_->adUnit->BuildRequest();
    rewardedAd->LoadAd(request);
  }
  // Here a missing object triggers the load, whereas the two above keep their object and reload
  // it.
  if (!rewardedInterstitialAd) {
    request = services_->adUnit->BuildRequest();
    LoadRewardedInterstitial();
  }
}

}  // namespace gw
