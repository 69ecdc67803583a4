#pragma once

#include "battle/overlay/InGameOffers.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/render/Sprite.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine
class RewardedVideo;

// The interface controller of the battle scene "SingleMain", endless and
// campaign alike: the item-slot icons, the back key, pause and resume, leaving
// (home, restart, back to the campaign map) with the saving of a running
// battle, the campaign exit dialogs, the revive and double-coins buttons of the
// end screens, the diamonds-for-coins popup, the check-internet popup, and the
// timed item offers and health potion for a video (kept by `offers`).
class UIMain : public SingletonBehaviour<UIMain> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    template <class T> using Ref = engine::Ref<T>;

    // Scene data.
    Ref<engine::GameObject> pauseScreen;
    // Asks whether to restart (from the pause screen).
    Ref<engine::GameObject> homePressedScreen;
    // Campaign exit on the frontier level: leave and keep the battle.
    Ref<engine::GameObject> campBack2MapScreen;
    // Campaign exit on an earlier level: leaving loses this battle.
    Ref<engine::GameObject> campFigtAgainProgressLostScreen;
    // Shown for 1.5 s when no rewarded video is available.
    Ref<engine::GameObject> checkInternetPopup;
    // The shop over the battle.
    Ref<engine::GameObject> shopCanvas;
    // Diamonds for the coins a revive lacks; its text shows the diamonds asked.
    Ref<engine::GameObject> diamonds4CoinsPopup;
    Ref<engine::Text> diamonds4CoinsText;
    // The item-slot icons, and one sprite per ItemType value.
    std::vector<Ref<engine::Image>> itemImages;
    std::vector<SpritePtr> itemSprites;
    // Diamonds asked by the open diamonds popup.
    int diamond4CoinDcnt = 0;

    engine::GameObject* PauseScreen() const { return pauseScreen.get(); }
    engine::GameObject* CampBack2MapScreen() const { return campBack2MapScreen.get(); }
    engine::GameObject* CampFigtAgainProgressLostScreen() const {
        return campFigtAgainProgressLostScreen.get();
    }

    // Pause or resume, by the time scale.
    void ButtonPause();
    void ButtonPauseScreenResume();
    // Leave from the pause screen: to the campaign map through the exit dialogs,
    // or save a running endless battle and go to the main menu.
    void ButtonPauseScreenHome();
    void ButtonPauseScreenRestart();
    void ButtonHomePressedScreenYes();
    void ButtonHomePressedScreenNo();
    // To the campaign map or the main menu, after an interstitial; saves nothing.
    void ButtonHome();
    // The battle again (the same campaign level), after an interstitial.
    void ButtonRestart();
    void ButtonCampBack2MapYes();
    void ButtonCampBack2MapNo();
    void ButtonCampFightAgainProgressLostYes();
    void ButtonCampFightAgainProgressLostNo();
    void ButtonVictoryScreenBack2Map();
    void ButtonShopOpen();
    void ButtonShopClose();
    // The shop scene; the battle is left unsaved.
    void ButtonShop();

    // The end screens' buttons.
    void ButtonContinueScreenVideoAd();
    void ButtonContinueScreenPayCoin();
    void ButtonX2CoinsScreenYes();
    void ButtonX2CoinsScreenNo();
    void ButtonCampVictoryX2CoinsScreenYes();
    void ButtonCampVictoryX2CoinsScreenNo();
    // The diamonds-for-coins popup for a price in coins: one diamond per 250
    // coins or part.
    void Diamonds4CoinsPopupShow(int cost);
    void ButtonDiamond4CoinsPopupYes();
    // Closes the popup and brings the continue screen back; its countdown goes
    // on.
    void ButtonDiamonds4CoinsPopupCross();
    // Takes n diamonds when there are enough; false (and nothing taken)
    // otherwise.
    bool DiamondRemove(int n);

    // The item offers and the health potion: their screens and lends.
    InGameOffers offers{*this};
    void ButtonInGameOffer() { offers.Open(); }
    void ButtonInGameBowWatchVideo() { WatchOffer(InGameOffers::Kind::Bow); }
    void ButtonInGameArrowWatchVideo() { WatchOffer(InGameOffers::Kind::Arrow); }
    void ButtonInGameShieldWatchVideo() { WatchOffer(InGameOffers::Kind::Shield); }
    void ButtonInGameOfferScreenX() { offers.Close(); }
    void InGameBowActivate() { offers.Activate(InGameOffers::Kind::Bow); }
    void InGameArrowActivate() { offers.Activate(InGameOffers::Kind::Arrow); }
    void InGameShieldActivate() { offers.Activate(InGameOffers::Kind::Shield); }
    void ButtonInGamePotion() { offers.OpenPotion(); }
    void ButtonInGamePotionWatchVideo();
    void ButtonInGamePotionScreenX() { offers.ClosePotion(); }
    void InGamePotionActivate() { offers.PotionActivate(); }

    // Whether the campaign level being played is its island's frontier (the next
    // to win).
    bool IsFrontier() const;
    // Leaving an endless battle: a running one is saved to be resumed.
    void SaveState();
    // Leaving a campaign battle: at once when it is over, else through the exit
    // dialog.
    void CampaignSaveStateAndGo2Map();
    // A frontier battle lost: its saved battle is dropped.
    void DiscardCampaignState();
    // To the island's map, after an interstitial unless the level shows the rate
    // screen.
    void Back2CampaignMap();
    // The popup for 1.5 s of game time; then, when showGameOverScreen, the
    // victory (for a campaign victory) or the game-over screen.
    engine::Routine CheckInternetPopupShowRoutine(bool showGameOverScreen, bool isCampaignVictory);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void WatchOffer(InGameOffers::Kind kind);
    void ShowItemIcons();
    void BackKey();
    void OpenCampaignDialog(const Ref<engine::GameObject>& dialog);
    void CloseCampaignDialog(const Ref<engine::GameObject>& dialog);
    void Resume();
    // Whether the campaign victory offer is up and the victory not yet recorded.
    bool VictoryOfferPending() const;
    // Runs next after an interstitial when ads are on, else at once. The battle
    // holds still meanwhile and no other way out is taken.
    void LeaveAfterInterstitial(std::function<void()> next);
    void LoadScene(std::string_view name);
    std::string MapScene() const;

    Ref<RewardedVideo> video_;
    // The time scale in force when the open campaign dialog opened.
    float dialogTimeScale_ = 1.0f;
    bool leaving_ = false;
};
