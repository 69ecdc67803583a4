#include "battle/BattleContext.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"

namespace {
const InventoryController* Inventory() {
    return InventoryController::instance();
}
} // namespace

bool BattleContext::CampaignMode() {
    return Inventory() && Inventory()->campaignMode;
}

int BattleContext::IslandNo() {
    return Inventory() ? Inventory()->campaignIslandNo : 0;
}

int BattleContext::CampaignLevel() {
    return Inventory() ? Inventory()->campaignLevel : 0;
}

void BattleContext::SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

bool BattleContext::Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g && g->activeSelf();
}

std::string BattleContext::LocalText(std::string_view key) {
    if (const LocalizationManager* loc = LocalizationManager::Instance()) return loc->GetText(key);
    return std::string(key);
}

void BattleContext::SetLine(const engine::Ref<engine::Text>& line, std::string text) {
    engine::Text* t = line.get();
    if (!t) return;
    t->SetText(std::move(text));
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        if (loc->GetFont()) t->font = loc->GetFont();
}
