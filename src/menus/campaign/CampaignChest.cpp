/*
 * Puts a reward chest on the campaign map once enough network time has passed since the last one,
 * and pays it out when pressed. CheckCampaignRewardTimer either restores a chest that is still
 * waiting or decides whether a new one is due; the press then leads through ButtonCampaignReward
 * to the opening routine, with the icon's animation running beside it. The stored flags and
 * opening time carry the state between runs, while map_ and host_, set by the check, must outlive
 * the routines that use them.
 */
#include "menus/campaign/CampaignChest.hpp"

#include "core/SettingsStore.hpp"
#include "core/TimeManager.hpp"
#include "menus/campaign/CampaignMap.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <chrono>

namespace {

constexpr float kGrowSeconds = 1.0f;
constexpr engine::Vector3 kGrownScale{6.0f, 6.0f, 0.0f};
// Counted from the opening, the icon has grown and its flight starts at 1.0 second, and the wallet
// is paid at 1.7.
constexpr float kBeforePaying = 1.7f;
constexpr float kBeforeClosing = 1.0f;
constexpr float kDiamondChance = 0.51f;

void StoreOpeningTime(StoredTime::LocalTime now) {
    SettingsStore::SetString(CampaignChest::kLastOpenedKey,
                             StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(now)));
}

} // namespace

// Gives nothing when the text cannot be read as a date. A chest opened at 08:00 and checked at
// 20:30 the same day gives 12.5; an opening time later than now gives a negative number, which the
// caller takes as still waiting.
std::optional<double> CampaignChest::HoursSinceOpened(std::string_view lastOpened,
                                                      StoredTime::LocalTime now) {
    const auto days = StoredTime::ParseAutomationDate(lastOpened);
    if (!days) return std::nullopt;
    const auto opened = StoredTime::FromAutomationDate(*days);
    if (!opened) return std::nullopt;
    return std::chrono::duration<double, std::ratio<3600>>(now - *opened).count();
}

CampaignChest::Reward CampaignChest::DrawReward() {
    // A roll of 0.30 is below 0.51 and draws diamonds; a roll of 0.51 or more draws coins.
    if (engine::Random::value() < kDiamondChance) return {true, engine::Random::Range(1, 3)};
    return {false, engine::Random::Range(500, 1001)};
}

engine::Routine CampaignChest::CheckCampaignRewardTimer(CampaignMap& map, engine::Behaviour& host) {
    map_ = &map;
    host_ = &host;
    // A chest already placed needs no network time, so it comes back offline too, at its stored
    // place.
    if (SettingsStore::GetInt(kActiveKey, 0) == 1) {
        PlaceClosedChest(SettingsStore::GetInt(kPlaceKey, 0));
        co_return;
    }
    const std::string last = SettingsStore::GetString(kLastOpenedKey, "");
    TimeManager::DateTime now{};
    co_await TimeManager::GetOnlineDateTime(now);
    if (now == TimeManager::MinimumDate()) co_return;
    const auto hours = HoursSinceOpened(last, now);
    // The flag counts even when the date is readable, because that date belongs to an earlier
    // chest: judged by it, a chest paid without network time could be followed by another at once.
    if (!hours || SettingsStore::GetInt(kOpenedWithoutTimeKey, 0) == 1) {
        // The opening time is unknown or unreadable: the wait starts now.
        engine::PlayerPrefs::Batch batch;
        StoreOpeningTime(now);
        SettingsStore::DeleteKey(kOpenedWithoutTimeKey);
        co_return;
    }
    engine::Debug::Log("totalhours: " + std::to_string(*hours));
    if (*hours < kHoursBetweenChests) co_return;
    const int places = static_cast<int>(campaignRewardPlaces.size());
    const int index = engine::Random::Range(0, places);
    // The place is stored before the flag, so that a set flag has its place beside it.
    SettingsStore::SetInt(kPlaceKey, index);
    SettingsStore::SetInt(kActiveKey, 1);
    PlaceClosedChest(index);
}

engine::GameObject* CampaignChest::PlaceAt(const engine::Template* prefab, int index) {
    if (!prefab || index < 0 || index >= static_cast<int>(campaignRewardPlaces.size()))
        return nullptr;
    engine::RectTransform* place = campaignRewardPlaces[static_cast<size_t>(index)].get();
    if (!place) return nullptr;
    engine::GameObject& chest = engine::Instantiate(*prefab, place->transform().parent());
    // Taking over the anchors and position of the marker, under the same parent, makes the chest
    // land exactly on it.
    if (auto* rect = chest.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = place->anchorMin;
        rect->anchorMax = place->anchorMax;
        rect->anchoredPosition = place->anchoredPosition;
    }
    return &chest;
}

void CampaignChest::PlaceClosedChest(int index) {
    // A stored place may no longer fit the list: with 5 places, a stored 7 becomes 0 and is saved
    // as such, so the next entry finds the chest in the same spot.
    if (index < 0 || index >= static_cast<int>(campaignRewardPlaces.size())) {
        index = 0;
        SettingsStore::SetInt(kPlaceKey, index);
    }
    engine::GameObject* chest = PlaceAt(closedChestPrefab, index);
    if (!chest || !host_) return;
    if (auto* button = chest->GetComponent<engine::Button>()) {
        // The listener holds a Ref instead of the bare pointer, so a press that comes after the
        // chest is destroyed finds null and does nothing.
        engine::Ref<engine::GameObject> placed(chest);
        button->onClick.AddListener([this, placed, index] {
            if (engine::GameObject* go = placed.get()) ButtonCampaignReward(*go, index);
        });
    }
}

void CampaignChest::ButtonCampaignReward(engine::GameObject& closedChest, int index) {
    // Ignores further presses while an opening is running; the last step of the routine clears the
    // flag.
    if (opening_ || !host_) return;
    opening_ = true;
    engine::Destroy(closedChest);
    host_->StartCoroutine(CampaignRewardOpenRoutine(index));
}

engine::Routine CampaignChest::CampaignRewardOpenRoutine(int index) {
    engine::Debug::Log("opened index: " + std::to_string(index));
    engine::GameObject* opened = PlaceAt(openedChestPrefab, index);
    if (!opened) co_return;
    engine::Ref<engine::GameObject> chest(opened);
    engine::Transform* diamondImage = opened->transform().Find("DiamondImage");
    engine::Transform* coinImage = opened->transform().Find("CoinImage");
    const Reward reward = DrawReward();
    engine::Transform* shown = reward.diamonds ? diamondImage : coinImage;
    if (coinImage) coinImage->gameObject().SetActive(!reward.diamonds);
    if (diamondImage) diamondImage->gameObject().SetActive(reward.diamonds);
    if (shown) {
        if (engine::Transform* text = shown->Find("Text"))
            if (auto* label = text->gameObject().GetComponent<engine::Text>())
                label->SetText(std::to_string(reward.amount));
        host_->StartCoroutine(OpenedChestAnimRoutine(
            engine::Ref<engine::GameObject>(&shown->gameObject()), reward.diamonds));
    }
    // Nothing is stored before this wait ends. If the routine is cut short here, the active flag
    // is still 1 and the next check puts the closed chest back.
    co_await engine::WaitForSeconds{kBeforePaying};
    {
        // Until the opening time is known, the chest counts as opened at an unknown time.
        engine::PlayerPrefs::Batch batch;
        if (map_) {
            if (reward.diamonds)
                map_->DiamondAdd(reward.amount);
            else
                map_->CoinAdd(reward.amount);
        }
        SettingsStore::SetInt(kActiveKey, 0);
        SettingsStore::SetInt(kOpenedWithoutTimeKey, 1);
    }
    TimeManager::DateTime now{};
    // The batch above is closed before this wait, whose length depends on the network. If no time
    // comes back, the flag stays set and the next check that gets one starts the wait from then.
    co_await TimeManager::GetOnlineDateTime(now);
    if (now != TimeManager::MinimumDate()) {
        engine::PlayerPrefs::Batch batch;
        StoreOpeningTime(now);
        SettingsStore::DeleteKey(kOpenedWithoutTimeKey);
    }
    co_await engine::WaitForSeconds{kBeforeClosing};
    if (engine::GameObject* go = chest.get()) engine::Destroy(*go);
    opening_ = false;
}

engine::Routine CampaignChest::OpenedChestAnimRoutine(engine::Ref<engine::GameObject> image,
                                                      bool isDiamond) {
    // The growth runs as a routine of its own while this one waits for the same length, so the
    // flight begins as the growth ends.
    if (engine::GameObject* go = image.get())
        host_->StartCoroutine(
            engine::Tween::Scale(*go, kGrownScale, kGrowSeconds, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{kGrowSeconds};
    engine::GameObject* go = image.get();
    if (!go || !map_) co_return;
    const auto* rect = go->GetComponent<engine::RectTransform>();
    // The centre is read before the icon is destroyed, as the flight starts from that point on the
    // screen.
    const engine::Vector2 from = rect ? rect->screenCenter() : engine::Vector2{};
    if (isDiamond)
        map_->DiamondFlightFrom(from);
    else
        map_->CoinFlightFrom(from);
    engine::Destroy(*go);
}
