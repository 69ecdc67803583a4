/*
 * Turns the parent's name and the active scene into a kill target once, in Start, and writes it to
 * the first text found among the children.
 */
#include "menus/campaign/ShowEnemyCount.hpp"

#include "archery/LevelEnemyCounts.hpp"
#include "menus/campaign/CampaignMapConfig.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Text.hpp"

#include <charconv>

int ShowEnemyCount::CountFor(std::string_view scene, std::string_view townName) {
    const CampaignMapConfig* map = CampaignMapConfig::ForScene(scene);
    const auto dash = townName.find('-');
    if (!map || dash == std::string_view::npos) return 0;
    // "Town-24" gives the digits "24". The number has to fill the rest of the name, so "Town-" and
    // "Town-24x" both give 0.
    const std::string_view digits = townName.substr(dash + 1);
    int town = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), town);
    if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
    return LevelEnemyCounts::Target(map->island, town);
}

void ShowEnemyCount::Start() {
    const engine::Transform* parent = transform().parent();
    count = parent
                ? CountFor(engine::SceneManager::GetActiveScene().name, parent->gameObject().name)
                : 0;
    if (auto* text = gameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText("x" + std::to_string(count));
}
