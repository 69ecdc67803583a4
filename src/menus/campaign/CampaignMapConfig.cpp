/*
 * Holds the fixed settings of the three campaign maps and finds one by its scene name. Each
 * accessor builds its map in a function-local static on first use and returns the same object
 * afterwards, so a reference or pointer to it can be kept while the program runs. Map A has stored
 * keys of its own, while B and C carry the same keys and are told apart by their town range.
 * ForScene goes through the same accessors, so a setting is edited in one place.
 */
#include "menus/campaign/CampaignMapConfig.hpp"

#include "archery/CampaignProgress.hpp"
#include "archery/TownTimers.hpp"

namespace {

// Both names view constants with static storage, so the maps can hold them as string_view without
// owning any text.
constexpr std::string_view kProgressA = CampaignProgress::kIslandAUnlockedLevelKey;
constexpr std::string_view kProgressBC = CampaignProgress::kIslandsBCUnlockedLevelKey;

} // namespace

const CampaignMapConfig& CampaignMapConfig::A() {
    // Designated initialisers have to follow the field order of the struct, so a new setting goes
    // in at the same position in both. A field left out keeps the default from its declaration.
    static const CampaignMapConfig map{.island = 0,
                                       .scene = "CampaignMapA",
                                       .firstTown = 1,
                                       .townCount = 30,
                                       .progressKey = kProgressA,
                                       .townPrefix = TownTimers::kIslandAPrefix,
                                       .autoPrefix = "Campaign_A_AutoCollectLevel",
                                       .pendingKey = "Campaign_A_AutoCollectPending",
                                       .bubbleAmounts = {50, 100, 200},
                                       .catchUpAmount = 100,
                                       .scrollsToFrontier = true,
                                       .tutorialAtFirstLevel = true,
                                       .rewardChest = false,
                                       .coinParameter = "MapA_Coin",
                                       .diamondParameter = "MapA_Diamond",
                                       .logsProgress = true,
                                       .logsTowns = false};
    return map;
}

const CampaignMapConfig& CampaignMapConfig::B() {
    // Town 7 of this map has the auto-collect key CampaignAutoCollectLevel7, apart from map A's
    // Campaign_A_AutoCollectLevel7, though both maps number their towns from 1.
    static const CampaignMapConfig map{.island = 1,
                                       .scene = "CampaignMapB",
                                       .firstTown = 1,
                                       .townCount = 30,
                                       .progressKey = kProgressBC,
                                       .townPrefix = TownTimers::kIslandsBCPrefix,
                                       .autoPrefix = "CampaignAutoCollectLevel",
                                       .pendingKey = "CampaignAutoCollectPending",
                                       .bubbleAmounts = {150, 250, 400},
                                       .catchUpAmount = 250,
                                       .scrollsToFrontier = false,
                                       .tutorialAtFirstLevel = false,
                                       .rewardChest = true,
                                       .coinParameter = "MapB_Coin",
                                       .diamondParameter = "MapB_Diamond",
                                       .logsProgress = true,
                                       .logsTowns = true};
    return map;
}

const CampaignMapConfig& CampaignMapConfig::C() {
    // The towns run from 31 to 31 + 30 - 1 = 60. A firstTown below 31 would give a town of B and a
    // town of C the same timer and auto-collect keys. pendingKey takes no town number, so both
    // maps use one stored value for it.
    static const CampaignMapConfig map{.island = 2,
                                       .scene = "CampaignMapC",
                                       .firstTown = 31,
                                       .townCount = 30,
                                       .progressKey = kProgressBC,
                                       .townPrefix = TownTimers::kIslandsBCPrefix,
                                       .autoPrefix = "CampaignAutoCollectLevel",
                                       .pendingKey = "CampaignAutoCollectPending",
                                       .bubbleAmounts = {150, 250, 400},
                                       .catchUpAmount = 250,
                                       .scrollsToFrontier = false,
                                       .tutorialAtFirstLevel = false,
                                       .rewardChest = true,
                                       .coinParameter = "MapC_Coin",
                                       .diamondParameter = "MapC_Diamond",
                                       .logsProgress = false,
                                       .logsTowns = false};
    return map;
}

const CampaignMapConfig* CampaignMapConfig::ForScene(std::string_view scene) {
    // The list holds pointers to the statics, not copies, so the result stays valid after the
    // loop. The names must match exactly, including case.
    for (const CampaignMapConfig* map : {&A(), &B(), &C()})
        if (map->scene == scene) return map;
    return nullptr;
}
