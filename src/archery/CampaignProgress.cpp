/*
 * Maps an island index to the settings key its frontier is read and written under, and to an
 * analytics prefix.
 */
#include "archery/CampaignProgress.hpp"

#include "core/SettingsStore.hpp"

std::string_view CampaignProgress::UnlockedLevelKey(int island) {
    return island == 0 ? kIslandAUnlockedLevelKey : kIslandsBCUnlockedLevelKey;
}

int CampaignProgress::UnlockedLevel(int island) {
    return SettingsStore::GetInt(UnlockedLevelKey(island), 1);
}

// Overwrites without comparing, so a lower level moves the frontier back; islands 1 and 2 write
// the same value.
void CampaignProgress::SetUnlockedLevel(int island, int level) {
    SettingsStore::SetInt(UnlockedLevelKey(island), level);
}

std::string_view CampaignProgress::LevelPrefix(int island) {
    switch (island) {
    case 1:
        return "CampaignB_";
    case 2:
        return "CampaignC_";
    default:
        return "CampaignA_";
    }
}
