/*
 * Takes the battle from the player's death to either a revive or the game-over screen.
 * GameOverRoutine plays the death and opens the continue screen, whose 3 seconds ContinueCountdown
 * counts down. A revive by video, coins or diamonds raises continueCnt, which the next price is
 * based on, and leads to ContinueGameRoutine; a countdown that runs out leads to
 * GameOverScreenShow. isGameOver in the shared data stays set from the death until the revive's
 * countdown is over.
 */
#include "battle/BattleEnd.hpp"

#include "archery/CampaignProgress.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/RevivePrice.hpp"
#include "battle/overlay/PlayTimeText.hpp"
#include "battle/overlay/RewardedVideo.hpp"
#include "battle/overlay/UIMain.hpp"
#include "battle/player/Equipment.hpp"
#include "battle/player/PlayerRagdoll.hpp"
#include "core/AdsSwitch.hpp"
#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"
#include "services/GPGSController.hpp"

#include <algorithm>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

BattleEnd::BattleEnd(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

engine::Routine BattleEnd::GameOverRoutine() {
    // A second call before the revive ends here, so one death is counted and played once.
    if (data_.isGameOver) co_return;
    data_.isGameOver = true;
    // Gifts stop while the player is down; ContinueGameRoutine starts the repeating call again.
    battle_.Host().CancelInvoke("InstantiateGift");
    battle_.DropShield();
    if (InventoryController* inv = InventoryController::instance()) inv->Add2SingleTotalDeaths(1);

    if (GameObject* figure = data_.player.get()) {
        // The last part hit decides: only one named "head" makes this a head shot, and without a
        // recorded hit it is none.
        const engine::Rigidbody2D* hit = data_.lastShotPlayerPart.get();
        const bool headShot = hit && hit->gameObject().name == "head";
        const bool helmetStays =
            Equipment::Character() == CharacterType::Bogatyr || Equipment::Has(ItemType::Glue);
        GameObject& copy = PlayerRagdoll::Fall(*figure, data_.lastShotPlayerPart, helmetStays);
        // Kept in the shared data so that the copy can be found and destroyed after the 2 seconds
        // of waiting below.
        data_.playerCopy = copy;
        if (headShot) battle_.Host().StartCoroutine(battle_.HeadShotTextAnimRoutine(copy));
    }
    if (GameObject* bow = data_.playerBow.get()) {
        for (engine::Transform* child : bow->transform().children())
            child->gameObject().SetActive(false);
        // Leaving kinematic mode hands the bow to physics, so it can fall.
        if (auto* rb = bow->GetComponent<engine::Rigidbody2D>()) {
            rb->SetIsKinematic(false);
            PlayerRagdoll::AddRestShape(*bow);
        }
    }
    // Death can come in the middle of the quiver draw, whose object would otherwise be left
    // behind.
    if (GameObject* draw = data_.pstart.get()) engine::Destroy(*draw);
    BattleContext::Play(&SoundController::PlayDeathPlayerSound);

    co_await engine::WaitForSeconds{0.5f};
    if (BGMusicController* music = BGMusicController::instance()) music->VolumeOff();
    BattleContext::Play(BattleContext::CampaignMode() ? &SoundController::PlayCampaignDefeatSound
                                                      : &SoundController::PlayDefeatSound);
    co_await engine::WaitForSeconds{1.5f};
    if (GameObject* copy = data_.playerCopy.get()) engine::Destroy(*copy);
    ContinueScreenActivate();
}

void BattleEnd::ContinueScreenActivate() {
    BattleContext::SetShown(data_.continueScreen, true);
    continueTimeLeft_ = 3.0f;
    if (auto* bar = data_.continueSlider.get()) bar->SetValueWithoutNotify(continueTimeLeft_);
    const int used = static_cast<int>(data_.continueCnt);
    // Without a video on offer the pay button stands alone, so it moves to x = 0.
    if (!RevivePrice::VideoOffered(used)) {
        BattleContext::SetShown(data_.continueVideoAdButton, false);
        if (GameObject* pay = data_.continuePayCoinButton.get()) {
            if (auto* rect = pay->GetComponent<engine::RectTransform>())
                rect->anchoredPosition.x = 0.0f;
            engine::Vector3 local = pay->transform().localPosition();
            local.x = 0.0f;
            pay->transform().SetLocalPosition(local);
        }
    }
    if (auto* t = data_.continuePayCoinText.get())
        t->SetText(std::to_string(RevivePrice::Coins(used)));
}

// Needs one call per frame, as it takes off the frame's time. Hiding the continue screen halts it
// and keeps the seconds left.
void BattleEnd::ContinueCountdown() {
    if (!data_.isGameOver || !BattleContext::Shown(data_.continueScreen)) return;
    continueTimeLeft_ -= engine::Time::deltaTime();
    if (auto* bar = data_.continueSlider.get())
        bar->SetValueWithoutNotify(std::max(0.0f, continueTimeLeft_));
    if (continueTimeLeft_ > 0.0f) return;
    BattleContext::SetShown(data_.continueScreen, false);
    GameOverScreenShow();
}

// Hiding the screen first also holds the countdown while a video or an offer is open. Where the
// attempt fails without an offer, the screen is shown again and the countdown goes on from the
// seconds left.
void BattleEnd::ContinueGame(bool videoAd) {
    BattleContext::SetShown(data_.continueScreen, false);
    if (videoAd) {
        RewardedVideo* video = battle_.Host().GetComponent<RewardedVideo>();
        if (!video) {
            BattleContext::SetShown(data_.continueScreen, true);
            return;
        }
        // The video may pay after the battle is gone; the host tells whether it still runs.
        Ref<engine::Behaviour> host(battle_.Host());
        video->Show(
            [this, host] {
                // The revive is counted before its routine starts, and only if the battle still
                // exists; the event below is logged either way.
                if (host.get()) {
                    data_.continueCnt += 1.0f;
                    battle_.Host().StartCoroutine(ContinueGameRoutine());
                }
                FirebaseController::LogEvent("Revive_RV");
            },
            [this, host] {
                if (host.get()) BattleContext::SetShown(data_.continueScreen, true);
            });
        return;
    }
    // Taken before the count goes up, so it matches the price shown on the continue screen.
    const int price = RevivePrice::Coins(static_cast<int>(data_.continueCnt));
    // Having exactly the price is enough. With less, nothing is charged here and the offer is
    // opened for the full price, not the missing part.
    if (Wallet::Coins() < price) {
        if (UIMain* ui = UIMain::instance())
            ui->Diamonds4CoinsPopupShow(price);
        else
            BattleContext::SetShown(data_.continueScreen, true);
        return;
    }
    battle_.CoinRemove(price);
    data_.continueCnt += 1.0f;
    battle_.Host().StartCoroutine(ContinueGameRoutine());
    FirebaseController::LogSpendVirtualCurrency("Revive", price);
}

// Counts as a revive like the others, so the next price takes it into account, but removes no
// coins.
void BattleEnd::ContinueGameAfterDiamondPayment() {
    data_.continueCnt += 1.0f;
    battle_.Host().StartCoroutine(ContinueGameRoutine());
}

engine::Routine BattleEnd::ContinueGameRoutine() {
    BattleContext::SetShown(data_.continueScreen, false);
    // Started beside this routine, not awaited; the wait below has to match its three digits of 1
    // s each.
    battle_.Host().StartCoroutine(battle_.CountdownRoutine());
    co_await engine::WaitForSeconds{3.0f};
    data_.isGameOver = false;
    data_.isGamePaused = false;
    battle_.ResetEnemyArrows();
    if (GameObject* figure = data_.player.get()) {
        figure->SetActive(true);
        // Removes the arrows and blood effects stuck to the body parts. The inner loop walks a
        // copy of the children, so destroying one cannot upset the iteration.
        for (engine::Transform* part : figure->transform().children())
            for (engine::Transform* stuck : std::vector(part->children()))
                if (GameObject& go = stuck->gameObject();
                    go.CompareTag("EnemyArrow") || go.CompareTag("BloodPS"))
                    engine::Destroy(go);
    }
    battle_.BowEmpty();
    battle_.RenewShieldUses();
    battle_.Host().InvokeRepeating("InstantiateGift", 10.0f, 10.0f);
    data_.playerHealth = battle_.MaxHealth();
    if (auto* bar = data_.playerHealthSlider.get())
        bar->maxValue = static_cast<float>(battle_.MaxHealth());
    // A helmet still on the head is kept, so no second one is added.
    if (!BattleContext::Child(data_.playerHead.get(), "helmet")) battle_.CreateNewHelmet();
    // The death turned the music off whatever the setting; it comes back only if music is on,
    // which is also the default.
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 1)
        if (BGMusicController* music = BGMusicController::instance()) music->VolumeOn();
    battle_.InstantiateActiveEnemies();
    // Without a FirebaseController the banner depends on the ads switch alone; with one, bannerAd
    // must be set too.
    const FirebaseController* remote = FirebaseController::instance();
    if (AdsSwitch::On() && (!remote || remote->bannerAd))
        if (AdController* ads = AdController::instance()) ads->BannerShow();
}

// Hiding the continue screen also halts its countdown, so the game-over screen does not open over
// the offer.
void BattleEnd::X2CoinsScreenShow() {
    BattleContext::SetShown(data_.continueScreen, false);
    BattleContext::SetShown(data_.x2CoinsScreen, true);
    BattleContext::SetLine(data_.x2CoinsText, BattleContext::LocalText("WATCH_VIDEO_1") +
                                                  std::to_string(data_.coinsEarned) +
                                                  BattleContext::LocalText("WATCH_VIDEO_2"));
}

// The coins are added before the screen opens, so its lines are written after the payment.
void BattleEnd::GiveX2CoinsAfterVideoAd() {
    battle_.CoinAdd(data_.coinsEarned);
    GameOverScreenShow();
}

void BattleEnd::GameOverScreenShow() {
    // Several paths lead here; once the screen is up, another call must not book the time or log
    // the defeat again.
    if (BattleContext::Shown(data_.gameoverScreen)) return;
    BattleContext::SetShown(data_.continueScreen, false);
    BattleContext::SetShown(data_.x2CoinsScreen, false);
    BattleContext::SetShown(data_.gameoverScreen, true);
    if (AdController* ads = AdController::instance()) ads->BannerHide();
    if (BattleContext::CampaignMode())
        if (UIMain* ui = UIMain::instance()) ui->DiscardCampaignState();

    const float now = engine::Time::time();
    // The fraction is dropped: a start at 10.2 and a now of 95.7 give 85.
    const int seconds = static_cast<int>(now - data_.playTimeStart);
    if (InventoryController* inv = InventoryController::instance()) inv->Add2HoursPlayed(seconds);
    // Moving the start keeps these seconds from being booked again by BattleClock::BookTimePlayed.
    data_.playTimeStart = now;

    const int best = SettingsStore::GetInt(InventoryController::kSingleMaxKillStreakKey, 0);
    if (GPGSController* games = GPGSController::instance()) games->ReportScore2Leaderboard(best);
    BattleContext::SetLine(data_.totalKillsText,
                           BattleContext::LocalText("TOTAL_KILLS") + std::to_string(data_.score));
    BattleContext::SetLine(data_.highScoreText,
                           BattleContext::LocalText("HIGHSCORE") + std::to_string(best));
    BattleContext::SetLine(data_.coinsEarnedText, BattleContext::LocalText("COINS_EARNED") +
                                                      std::to_string(data_.coinsEarned));
    BattleContext::SetLine(data_.timePlayedText,
                           BattleContext::LocalText("TIME_PLAYED") + PlayTimeText::Format(seconds));

    // Only a campaign defeat is logged, named by the island's prefix and the level number.
    if (BattleContext::CampaignMode()) {
        const int level = BattleContext::CampaignLevel();
        engine::Analytics::LogEvent(
            "level_fail",
            std::string(CampaignProgress::LevelPrefix(BattleContext::IslandNo())) +
                std::to_string(level),
            level);
    }
}
