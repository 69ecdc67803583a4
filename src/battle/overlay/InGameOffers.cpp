/*
 * Three fixed step tables, one per kind, drive the lends, and each Offer keeps its own index,
 * duration and running coroutine, so the kinds advance independently. Open puts the current step
 * on the screen and stops time. A paid video leads to Activate, which starts two coroutines on the
 * host: Lend swaps the item in and later out again, and AfterTheVideo closes the screen. The
 * potion takes a similar path but grants its effect at once. Both screens act on the one global
 * time scale, which opening sets to 0 and closing to 1.
 */
#include "battle/overlay/InGameOffers.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/overlay/RewardedVideo.hpp"
#include "core/AdsSwitch.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <array>
#include <string>

namespace {

using F = FirebaseController;
using Step = InGameOffers::Step;

// Offer::index points into this table, so the offer's sprites must stand in the same order. The
// last step repeats: at index 5 Lend finds 5 + 1 < 6 false and leaves the index alone.
constexpr std::array<Step, 6> kBowSteps{{
    {3, "LOVELY_BOW", &F::GetSpecialOfferLovelyBowTime, 20, "Bow_Lovely_1_RV"},
    {4, "COMPOUND_BOW", &F::GetSpecialOfferCompoundBowTime, 20, "Bow_Compound_2_RV"},
    {5, "INDIAN_BOW", &F::GetSpecialOfferIndianBowTime, 20, "Bow_Indian_3_RV"},
    {6, "SORCERER_BOW", &F::GetSpecialOfferSorcererBowTime, 20, "Bow_Sorcerer_4_RV"},
    {7, "VELVARO_BOW", &F::GetSpecialOfferVelvaroBowTime, 20, "Bow_Velvaro_5_RV"},
    {8, "CHUKONU", &F::GetSpecialOfferChukonuBowTime, 10, "Bow_Chuckonu_6_RV"},
}};
constexpr std::array<Step, 2> kArrowSteps{{
    {1, "FLAMING_ARROW", &F::GetSpecialOfferFlamingArrowTime, 20, "Arrow_Flaming_1_RV"},
    {2, "PIERCING_ARROW", &F::GetSpecialOfferPiercingArrowTime, 20, "Arrow_Piercing_2_RV"},
}};
constexpr std::array<Step, 2> kShieldSteps{{
    {1, "ICE_SHIELD", &F::GetSpecialOfferIceShieldTime, 20, "Shield_Ice_1_RV"},
    {2, "FIRE_SHIELD", &F::GetSpecialOfferFireShieldTime, 20, "Shield_Fire_2_RV"},
}};

constexpr InGameOffers::Kind kKinds[] = {InGameOffers::Kind::Bow, InGameOffers::Kind::Arrow,
                                         InGameOffers::Kind::Shield};

void Click() {
    if (SoundController* sound = SoundController::instance()) sound->PlayButtonClickSound(0.0f);
}

// The getter is called through a member pointer on the live controller. Without a controller the
// table's default stands in: 10 seconds for CHUKONU, 20 for the other steps.
int SecondsOf(const Step& step) {
    const FirebaseController* remote = FirebaseController::instance();
    return remote ? (remote->*step.seconds)() : step.defaultSeconds;
}

// Follows each inventory change in Lend, so that the battle takes up the item just set or
// restored. Does nothing when no battle is current.
void ReEquip() {
    if (BattleControl* battle = BattleControl::Current()) battle->SetCurrentItems();
}

} // namespace

std::span<const Step> InGameOffers::Steps(Kind kind) {
    switch (kind) {
    case Kind::Bow:
        return kBowSteps;
    case Kind::Arrow:
        return kArrowSteps;
    case Kind::Shield:
        return kShieldSteps;
    }
    return {};
}

InGameOffers::Offer& InGameOffers::OfferOf(Kind kind) {
    return kind == Kind::Bow ? bow : kind == Kind::Arrow ? arrow : shield;
}

void InGameOffers::Open() {
    if (AdController* ads = AdController::instance()) ads->BannerHide();
    for (const Kind kind : kKinds) {
        Offer& offer = OfferOf(kind);
        const auto steps = Steps(kind);
        // The index is checked against sprites and steps separately, because the sprite list is
        // scene data and may be shorter than the table; the picture then stays as it was.
        const auto at = static_cast<size_t>(offer.index);
        if (engine::Image* image = offer.image.get(); image && at < offer.sprites.size())
            image->sprite = offer.sprites[at];
        if (at >= steps.size()) continue;
        // Kept in the offer so that Lend grants the duration shown here.
        offer.seconds = SecondsOf(steps[at]);
        if (engine::Text* text = offer.text.get())
            text->SetText(BattleContext::LocalText(steps[at].textKey) + " (" +
                          std::to_string(offer.seconds) + " " + BattleContext::LocalText("SECOND") +
                          ")");
    }
    BattleContext::SetShown(inGameOfferScreen, true);
    Click();
    engine::Time::SetTimeScale(0.0f);
}

void InGameOffers::WatchVideo(Kind kind, RewardedVideo& video) {
    video.Show([this, kind] { Activate(kind); }, {});
}

void InGameOffers::Activate(Kind kind) {
    Offer& offer = OfferOf(kind);
    // A stopped lend never reaches its Restore, which would otherwise take the new item away too
    // early. The worn item is not put back in between; the next step is equipped straight over the
    // old one.
    if (!offer.lend.done()) host_.StopCoroutine(offer.lend);
    offer.lend = host_.StartCoroutine(Lend(kind));
    host_.StartCoroutine(AfterTheVideo([this] { Close(); }));
}

// The callback is taken by value because the coroutine runs on after its caller has returned and
// needs its own copy.
engine::Routine InGameOffers::AfterTheVideo(std::function<void()> then) {
    std::function<bool()> gone = [] { return engine::AdNetwork::Get().card() == nullptr; };
    co_await engine::WaitUntil{gone};
    then();
}

// Step and duration are fixed before the index moves on, so a first bow video lends type 3 while
// the offer already points at type 4. The reference to the offer is used only before the wait.
engine::Routine InGameOffers::Lend(Kind kind) {
    Offer& offer = OfferOf(kind);
    const auto steps = Steps(kind);
    const int i = offer.index;
    const Step& step = steps[static_cast<size_t>(i)];
    // A duration of 0 means that Open has not filled it in, so it is looked up here.
    const int seconds = offer.seconds > 0 ? offer.seconds : SecondsOf(step);
    FirebaseController::LogEvent(step.event);
    Equip(kind, step.type);
    ReEquip();
    if (i + 1 < static_cast<int>(steps.size())) offer.index = i + 1;
    // The wait counts game time, which stands still until Close runs, so the video and its card
    // use up none of the lend.
    co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    Restore(kind);
    ReEquip();
}

// The type is cast directly, so it must be a value of the enum that belongs to kind, as in the
// step tables.
void InGameOffers::Equip(Kind kind, int type) {
    InventoryController* inv = InventoryController::instance();
    if (!inv) return;
    switch (kind) {
    case Kind::Bow:
        inv->SetCurrentBowInGame(static_cast<BowType>(type));
        break;
    case Kind::Arrow:
        inv->SetCurrentArrowInGame(static_cast<ArrowType>(type));
        break;
    case Kind::Shield:
        inv->SetCurrentShieldInGame(static_cast<ShieldType>(type));
        break;
    }
}

void InGameOffers::Restore(Kind kind) {
    InventoryController* inv = InventoryController::instance();
    if (!inv) return;
    switch (kind) {
    case Kind::Bow:
        inv->RestoreWornBow();
        break;
    case Kind::Arrow:
        inv->RestoreWornArrow();
        break;
    case Kind::Shield:
        inv->RestoreWornShield();
        break;
    }
}

void InGameOffers::Close() {
    engine::Time::SetTimeScale(1.0f);
    BattleContext::SetShown(inGameOfferScreen, false);
    Click();
    // Without a remote configuration the banner counts as wanted, but the ads switch must be on in
    // either case.
    const FirebaseController* remote = FirebaseController::instance();
    if (AdsSwitch::On() && (!remote || remote->bannerAd))
        if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void InGameOffers::OpenPotion() {
    BattleContext::SetShown(inGamePotionScreen, true);
    Click();
    engine::Time::SetTimeScale(0.0f);
}

void InGameOffers::WatchPotionVideo(RewardedVideo& video) {
    video.Show(
        [this] {
            PotionActivate();
            FirebaseController::LogEvent("Health_Potion_RV");
        },
        {});
}

void InGameOffers::PotionActivate() {
    // Time stays stopped until this coroutine closes the screen, so the healing and the clearing
    // of arrows below take place in a frozen battle.
    host_.StartCoroutine(AfterTheVideo([this] { ClosePotion(); }));
    if (BattleControl* battle = BattleControl::Current()) battle->PlayerHealthPotion();
    for (EnemyArrowMovement* flying : engine::FindObjectsOfType<EnemyArrowMovement>())
        if (flying->isThrown) engine::Destroy(flying->gameObject());
}

void InGameOffers::ClosePotion() {
    engine::Time::SetTimeScale(1.0f);
    BattleContext::SetShown(inGamePotionScreen, false);
    Click();
}
