#pragma once

#include "core/StoredTime.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
class RectTransform;
class Template;
} // namespace engine
class CampaignMap;

// The reward chest of maps B and C: a closed chest waits at one of twelve places once 16
// hours of network time have passed since the last one was opened; a tap opens it for 1 or
// 2 diamonds or 500 to 1000 coins. One chest serves both maps.
class CampaignChest {
  public:
    static constexpr std::string_view kActiveKey = "CRActive";
    static constexpr std::string_view kPlaceKey = "CRChestPosIndex";
    static constexpr std::string_view kLastOpenedKey = "LastCampaignRewardTime";
    // Set when a chest was opened while the network time was unknown: the wait starts at the
    // next network time the map gets.
    static constexpr std::string_view kOpenedWithoutTimeKey = "CROpenedWithoutTime";
    static constexpr double kHoursBetweenChests = 16.0;

    // Scene data.
    const engine::Template* closedChestPrefab = nullptr;
    const engine::Template* openedChestPrefab = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> campaignRewardPlaces;

    // Hours from the stored opening time to now; nullopt when the text is not a number.
    static std::optional<double> HoursSinceOpened(std::string_view lastOpened,
                                                  StoredTime::LocalTime now);
    // The reward of draws r (the kind) and then the amount: diamonds below 0.51.
    struct Reward {
        bool diamonds = false;
        int amount = 0;
    };
    static Reward DrawReward();

    // At map entry: shows the waiting chest, or places a new one when it is due.
    engine::Routine CheckCampaignRewardTimer(CampaignMap& map, engine::Behaviour& host);
    // The tap on a placed chest.
    void ButtonCampaignReward(engine::GameObject& closedChest, int index);

  private:
    void PlaceClosedChest(int index);
    engine::GameObject* PlaceAt(const engine::Template* prefab, int index);
    engine::Routine CampaignRewardOpenRoutine(int index);
    engine::Routine OpenedChestAnimRoutine(engine::Ref<engine::GameObject> image, bool isDiamond);

    CampaignMap* map_ = nullptr;
    engine::Behaviour* host_ = nullptr;
    bool opening_ = false;
};
