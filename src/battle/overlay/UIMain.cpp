/*
 * Turns the battle overlay's buttons and the back key into changes of screen, time scale and
 * scene. Leaving runs through a few shared steps: the battle is saved or its saved state
 * discarded, an interstitial may play, then LoadScene changes the scene. The leaving_ flag guards
 * these paths against a second press while one is under way. Screens stop the battle through the
 * global time scale, and OnDestroy sets it back to 1 for the next scene. Rewards, continues and
 * level completion are handed to the current BattleControl or the island's CampaignManager, which
 * are looked up at the moment of use and may be absent.
 */
#include "battle/overlay/UIMain.hpp"

#include "archery/CampaignProgress.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/BattleSnapshot.hpp"
#include "battle/campaign/CampaignManager.hpp"
#include "battle/overlay/RewardedVideo.hpp"
#include "core/AdsSwitch.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <exception>
#include <utility>

using engine::GameObject;

namespace {

InventoryController* Inventory() {
    return InventoryController::instance();
}
bool AdsOn() {
    return AdsSwitch::On();
}
// A missing remote configuration counts as a yes; the ads switch can still turn the banner off.
bool BannerWanted() {
    const FirebaseController* remote = FirebaseController::instance();
    return AdsOn() && (!remote || remote->bannerAd);
}

void Click() {
    if (SoundController* sound = SoundController::instance()) sound->PlayButtonClickSound(0.0f);
}
void BannerShow() {
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}
void BannerHide() {
    if (AdController* ads = AdController::instance()) ads->BannerHide();
}

bool IsRewardedReady() {
    AdController* ads = AdController::instance();
    return ads && ads->IsRewardedReady();
}

} // namespace

// Only the object that claims the instance sets up the video player. It prefers the component
// already on its object and adds one otherwise, so video_ is filled before the offers and end
// screens use it.
void UIMain::Awake() {
    if (!ClaimInstance()) return;
    RewardedVideo* video = GetComponent<RewardedVideo>();
    video_ = video ? video : &gameObject().AddComponent<RewardedVideo>();
}

void UIMain::Start() {
    // A failure in this setup is logged and ends here, so the battle goes on with whatever was set
    // up before it.
    try {
        if (SettingsStore::GetInt("FirstStart", 1) == 1) SettingsStore::SetInt("FirstStart", 0);
        BannerShow();
        ShowItemIcons();
        FirebaseController::LogEvent(BattleContext::CampaignMode() ? "Campaign" : "SinglePlayer");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("battle overlay: ") + e.what());
    }
}

// Icon slots and inventory items are matched by position. With 3 items and 5 slots, the last two
// slots are hidden. An item value beyond the sprite list leaves its slot visible but without a
// picture.
void UIMain::ShowItemIcons() {
    const InventoryController* inv = Inventory();
    const size_t items = inv ? inv->currentItems.size() : 0;
    for (size_t i = 0; i < itemImages.size(); ++i) {
        engine::Image& icon = *itemImages[i];
        if (i < items) {
            const auto value = static_cast<size_t>(inv->currentItems[i]);
            icon.sprite = value < itemSprites.size() ? itemSprites[value] : nullptr;
        } else {
            icon.gameObject().SetActive(false);
        }
    }
}

void UIMain::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackKey();
}

// The first matching screen takes the key, so the order of tests runs from the topmost dialog down
// to the bare battle. With the pause screen and a dialog both open, one press closes the dialog
// and a second resumes. With nothing open, a campaign battle goes through its leave dialogs, while
// an endless one is saved and left directly.
void UIMain::BackKey() {
    // The shop over the battle answers its own back key.
    if (leaving_ || BattleContext::Shown(shopCanvas)) return;
    // A dialog over the pause screen is answered No first; the pause screen stays.
    if (BattleContext::Shown(homePressedScreen)) {
        ButtonHomePressedScreenNo();
    } else if (BattleContext::Shown(campBack2MapScreen)) {
        ButtonCampBack2MapNo();
    } else if (BattleContext::Shown(campFigtAgainProgressLostScreen)) {
        ButtonCampFightAgainProgressLostNo();
    } else if (BattleContext::Shown(pauseScreen)) {
        ButtonPause();
    } else if (BattleContext::Shown(diamonds4CoinsPopup)) {
        ButtonDiamonds4CoinsPopupCross();
    } else if (BattleContext::CampaignMode()) {
        CampaignSaveStateAndGo2Map();
    } else {
        SaveState();
        ButtonHome();
    }
}

// The time scale is global and the scene may be left while it is 0, so it is reset here. Leaving
// may also come before a lend has run out, hence the worn weapons are put back.
void UIMain::OnDestroy() {
    engine::Time::SetTimeScale(1.0f);
    BannerHide();
    if (InventoryController* inv = Inventory()) inv->RestoreWornWeapons();
}

// Pause and resume.

void UIMain::ButtonPause() {
    Click();
    // The time scale decides the direction, not the pause screen: any stopped time makes this a
    // resume. That is how the back key closes the pause screen through the same method.
    if (engine::Time::timeScale() != 0.0f) {
        BannerHide();
        BattleContext::SetShown(pauseScreen, true);
        engine::Time::SetTimeScale(0.0f);
    } else {
        Resume();
    }
}

void UIMain::ButtonPauseScreenResume() {
    Resume();
}

void UIMain::Resume() {
    BattleContext::SetShown(pauseScreen, false);
    engine::Time::SetTimeScale(1.0f);
    if (BannerWanted()) BannerShow();
}

// Restarting is confirmed on homePressedScreen, whose Yes leads to ButtonRestart.
void UIMain::ButtonPauseScreenRestart() {
    BattleContext::SetShown(homePressedScreen, true);
}

void UIMain::ButtonHomePressedScreenYes() {
    ButtonRestart();
}

void UIMain::ButtonHomePressedScreenNo() {
    Click();
    BattleContext::SetShown(homePressedScreen, false);
}

// Leaving.

void UIMain::LoadScene(std::string_view name) {
    leaving_ = true;
    engine::SceneManager::LoadScene(name);
}

std::string UIMain::MapScene() const {
    switch (BattleContext::IslandNo()) {
    case 1:
        return "CampaignMapB";
    case 2:
        return "CampaignMapC";
    default:
        return "CampaignMapA";
    }
}

// Runs next at once when ads are off or there is no ad controller; otherwise next waits for the
// interstitial's callback, with time stopped and leaving_ blocking other exits.
void UIMain::LeaveAfterInterstitial(std::function<void()> next) {
    AdController* ads = AdController::instance();
    if (!AdsOn() || !ads) {
        next();
        return;
    }
    leaving_ = true;
    engine::Time::SetTimeScale(0.0f);
    // The callback may come after this overlay is gone. The callers' lambdas capture this, so next
    // runs only if the reference still finds the object.
    engine::Ref<UIMain> self(*this);
    ads->ShowInterstitial([self, next = std::move(next)] {
        if (UIMain* ui = self.get()) {
            // Cleared before next, because next may itself be a guarded method: Back2CampaignMap,
            // as passed from the victory screen, would return at once with the flag still set.
            ui->leaving_ = false;
            next();
        }
    });
}

void UIMain::ButtonHome() {
    Click();
    if (leaving_) return;
    const std::string scene = BattleContext::CampaignMode() ? MapScene() : "MainMenu";
    LeaveAfterInterstitial([this, scene] {
        LoadScene(scene);
        BannerShow();
    });
}

void UIMain::ButtonRestart() {
    Click();
    if (leaving_) return;
    LeaveAfterInterstitial([this] { LoadScene("SingleMain"); });
}

void UIMain::ButtonPauseScreenHome() {
    Click();
    if (leaving_) return;
    if (!BattleContext::CampaignMode()) {
        SaveState();
        LoadScene("MainMenu");
        return;
    }
    // An open victory offer is answered No, which passes the level. Time has to run again first,
    // since the pause screen stopped it.
    if (VictoryOfferPending()) {
        Resume();
        ButtonCampVictoryX2CoinsScreenNo();
        return;
    }
    CampaignSaveStateAndGo2Map();
}

// A missing or finished battle clears the return mark and writes no state; only a battle still in
// play is marked and saved.
void UIMain::SaveState() {
    BattleControl* gm = BattleControl::Current();
    if (!gm || gm->Data().isGameOver) {
        BattleSnapshot::SetEndlessReturn(false);
        return;
    }
    BattleSnapshot::SetEndlessReturn(true);
    gm->SaveState();
}

void UIMain::ButtonShop() {
    Click();
    if (leaving_) return;
    LoadScene("Shop");
}

// The campaign.

bool UIMain::IsFrontier() const {
    return CampaignProgress::UnlockedLevel(BattleContext::IslandNo()) ==
           BattleContext::CampaignLevel();
}

bool UIMain::VictoryOfferPending() const {
    const CampaignManager* manager = CampaignManager::ForIsland(BattleContext::IslandNo());
    return manager && manager->VictoryOfferShown() && !manager->levelPassed();
}

// A pending victory offer is settled first, so that leaving does not lose the passed level. A
// battle that is over needs no question and goes straight on through ButtonHome. A battle in play
// opens a dialog: on the frontier its Yes saves the state, on a replayed level its Yes leaves
// without saving.
void UIMain::CampaignSaveStateAndGo2Map() {
    if (leaving_) return;
    if (VictoryOfferPending()) {
        ButtonCampVictoryX2CoinsScreenNo();
        return;
    }
    const BattleControl* gm = BattleControl::Current();
    if (!gm || gm->Data().isGameOver) {
        if (IsFrontier()) BattleSnapshot::DiscardCampaign(BattleContext::IslandNo());
        ButtonHome();
        return;
    }
    OpenCampaignDialog(IsFrontier() ? campBack2MapScreen : campFigtAgainProgressLostScreen);
}

// Remembers the time scale found on opening. Over the pause screen that is 0, so answering No
// leaves the battle paused; from the back key in a running battle it is 1, and No lets it run on.
// A fixed 1 on closing would start the battle behind the pause screen.
void UIMain::OpenCampaignDialog(const Ref<GameObject>& dialog) {
    dialogTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(dialog, true);
}

void UIMain::CloseCampaignDialog(const Ref<GameObject>& dialog) {
    BattleContext::SetShown(dialog, false);
    engine::Time::SetTimeScale(dialogTimeScale_);
}

// Time stays stopped after Yes; it is not set back here but when the overlay is destroyed.
void UIMain::ButtonCampBack2MapYes() {
    if (leaving_) return;
    BattleSnapshot::KeepCampaign(BattleContext::IslandNo(), BattleContext::CampaignLevel());
    if (BattleControl* gm = BattleControl::Current()) gm->SaveStateCampaign();
    Click();
    Back2CampaignMap();
}

void UIMain::ButtonCampBack2MapNo() {
    CloseCampaignDialog(campBack2MapScreen);
}

void UIMain::ButtonCampFightAgainProgressLostYes() {
    Click();
    Back2CampaignMap();
}

void UIMain::ButtonCampFightAgainProgressLostNo() {
    CloseCampaignDialog(campFigtAgainProgressLostScreen);
}

void UIMain::DiscardCampaignState() {
    const BattleControl* gm = BattleControl::Current();
    if (IsFrontier() && gm && gm->Data().isGameOver)
        BattleSnapshot::DiscardCampaign(BattleContext::IslandNo());
}

// On island 0, three remotely set levels skip the interstitial; without a configuration they are
// 2, 11 and 16. So level 11 goes straight to the map, while level 12 shows the ad first if ads are
// on. Other islands have no such exceptions.
void UIMain::Back2CampaignMap() {
    if (leaving_) return;
    bool interstitial = AdsOn();
    if (interstitial && BattleContext::IslandNo() == 0) {
        const FirebaseController* remote = FirebaseController::instance();
        const int level = BattleContext::CampaignLevel();
        for (const int rateLevel : {remote ? remote->rateScreenShow1AfterLevel : 2,
                                    remote ? remote->rateScreenShow2AfterLevel : 11,
                                    remote ? remote->rateScreenShow3AfterLevel : 16})
            if (level == rateLevel) interstitial = false;
    }
    const std::string scene = MapScene();
    if (interstitial)
        LeaveAfterInterstitial([this, scene] { LoadScene(scene); });
    else
        LoadScene(scene);
}

void UIMain::ButtonVictoryScreenBack2Map() {
    Click();
    if (leaving_) return;
    // Island 0's progress is what counts: the ad comes first from unlocked level 5 on. At 4 or
    // below, Back2CampaignMap still applies its own ad rule.
    if (AdsOn() && CampaignProgress::UnlockedLevel(0) > 4)
        LeaveAfterInterstitial([this] { Back2CampaignMap(); });
    else
        Back2CampaignMap();
}

// The shop over the battle.

void UIMain::ButtonShopOpen() {
    if (BattleControl* gm = BattleControl::Current()) gm->Data().isGamePaused = true;
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(shopCanvas, true);
    BannerHide();
}

void UIMain::ButtonShopClose() {
    BattleContext::SetShown(shopCanvas, false);
    engine::Time::SetTimeScale(1.0f);
    if (BattleControl* gm = BattleControl::Current()) {
        gm->Data().isGamePaused = false;
        // Purchases may have changed the equipment while the shop was open, so the battle sets its
        // current items again.
        gm->SetCurrentItems();
    }
    BannerShow();
}

// The item offers and the potion, paid with a video.

void UIMain::WatchOffer(InGameOffers::Kind kind) {
    if (RewardedVideo* video = video_.get()) offers.WatchVideo(kind, *video);
}

void UIMain::ButtonInGamePotionWatchVideo() {
    if (RewardedVideo* video = video_.get()) offers.WatchPotionVideo(*video);
}

// The end screens.

void UIMain::ButtonContinueScreenVideoAd() {
    BattleControl* gm = BattleControl::Current();
    if (!gm) return;
    if (IsRewardedReady())
        gm->ContinueGame(true);
    else
        StartCoroutine(CheckInternetPopupShowRoutine(false, false));
}

void UIMain::ButtonContinueScreenPayCoin() {
    if (BattleControl* gm = BattleControl::Current()) gm->ContinueGame(false);
}

// Without a ready video the notice is followed by the game over screen, as if the offer had been
// declined. The doubling is asked for only in the paid callback; a video closed without paying
// runs the empty one.
void UIMain::ButtonX2CoinsScreenYes() {
    if (!IsRewardedReady()) {
        StartCoroutine(CheckInternetPopupShowRoutine(true, false));
        return;
    }
    video_->Show(
        [] {
            if (BattleControl* gm = BattleControl::Current()) gm->GiveX2CoinsAfterVideoAd();
            FirebaseController::LogEvent("X2Coins_Single_RV");
        },
        {});
}

void UIMain::ButtonX2CoinsScreenNo() {
    if (BattleControl* gm = BattleControl::Current()) gm->GameOverScreenShow();
}

void UIMain::ButtonCampVictoryX2CoinsScreenYes() {
    if (!IsRewardedReady()) {
        StartCoroutine(CheckInternetPopupShowRoutine(true, true));
        return;
    }
    // The island is read now and kept in the callback, so the reward goes to the manager of the
    // island on which the video was started.
    const int island = BattleContext::IslandNo();
    video_->Show(
        [island] {
            if (CampaignManager* manager = CampaignManager::ForIsland(island))
                manager->GiveX2CoinsAfterVideoAd();
            FirebaseController::LogEvent("X2Coins_Campaign_RV");
        },
        {});
}

void UIMain::ButtonCampVictoryX2CoinsScreenNo() {
    if (CampaignManager* manager = CampaignManager::ForIsland(BattleContext::IslandNo()))
        manager->LevelPassed();
}

void UIMain::Diamonds4CoinsPopupShow(int cost) {
    Click();
    // The converted price is stored, so Yes charges exactly the amount shown in the popup.
    diamond4CoinDcnt = Wallet::DiamondPrice(cost);
    if (engine::Text* text = diamonds4CoinsText.get())
        text->SetText(std::to_string(diamond4CoinDcnt));
    BattleContext::SetShown(diamonds4CoinsPopup, true);
}

// The spending sound plays only after the wallet has accepted the payment; false tells the caller
// to grant nothing.
bool UIMain::DiamondRemove(int n) {
    if (!Wallet::TrySpendDiamonds(n)) return false;
    if (SoundController* sound = SoundController::instance()) sound->PlayDiamondSpend(0.0f);
    return true;
}

void UIMain::ButtonDiamond4CoinsPopupYes() {
    // A refused payment leaves the popup open, so the player can still close it with the cross.
    // The battle continues only after the diamonds are spent.
    if (!DiamondRemove(diamond4CoinDcnt)) {
        if (SoundController* sound = SoundController::instance())
            sound->PlayNotHaveEnoughCoin4ItemSound(0.0f);
        return;
    }
    if (SoundController* sound = SoundController::instance()) sound->PlayBuyItemSound(0.0f);
    BattleContext::SetShown(diamonds4CoinsPopup, false);
    if (BattleControl* gm = BattleControl::Current()) gm->ContinueGameAfterDiamondPayment();
}

void UIMain::ButtonDiamonds4CoinsPopupCross() {
    Click();
    BattleContext::SetShown(diamonds4CoinsPopup, false);
    // Closing without paying brings the continue screen back, so the player can choose again.
    if (BattleControl* gm = BattleControl::Current())
        if (GameObject* screen = gm->Data().ContinueScreen()) screen->SetActive(true);
}

// Shows the connection notice for 1.5 seconds, then carries on as the flags say. Without
// showGameOverScreen it stops there and isCampaignVictory has no effect. With both set the level
// is passed, so a missing video does not cost the victory; with only the first, the game over
// screen follows.
engine::Routine UIMain::CheckInternetPopupShowRoutine(bool showGameOverScreen,
                                                      bool isCampaignVictory) {
    BattleContext::SetShown(checkInternetPopup, true);
    co_await engine::WaitForSeconds{1.5f};
    BattleContext::SetShown(checkInternetPopup, false);
    if (!showGameOverScreen) co_return;
    if (isCampaignVictory) {
        if (CampaignManager* manager = CampaignManager::ForIsland(BattleContext::IslandNo()))
            manager->LevelPassed();
    } else if (BattleControl* gm = BattleControl::Current()) {
        gm->GameOverScreenShow();
    }
}
