#include "core/BGMusicController.hpp"

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/GameObject.hpp"

#include <algorithm>
#include <array>
#include <string_view>

void BGMusicController::Start() {
    engine::DontDestroyOnLoad(gameObject());
    if (SettingsStore::GetInt(kMusicOnKey, 1) == 0) VolumeOff();
    engine::SceneManager::activeSceneChanged().AddListener(
        *this, [this](const engine::Scene& previous, const engine::Scene& next) {
            SceneChanged(previous, next);
        });
}

void BGMusicController::VolumeOff() {
    if (source) source->SetVolume(0.0f);
}

void BGMusicController::VolumeOn() {
    if (source) source->SetVolume(kVolumeOn);
}

void BGMusicController::SinglePlayerAfterLevel10Music() {
    if (source) RestartUnlessCurrent(singlePlayerAfterLevel10Clip);
}

void BGMusicController::Restart(const Clip& clip) {
    if (!source) return;
    source->Stop();
    source->clip = clip;
    source->Play();
}

void BGMusicController::RestartUnlessCurrent(const Clip& clip) {
    if (source && source->clip != clip) Restart(clip);
}

// The first rule matching the new scene's name decides:
//   MainMenu, Training, the campaign maps, SingleMainJapan: their clip unless it is current;
//   SingleMain: a campaign level always restarts (dragon music on the dragon levels),
//               an endless battle gets the single-player clip unless it is current;
//   MultiMain: always restarts, with a clip chosen by up to three draws;
//   anything else: no change.
void BGMusicController::SceneChanged(const engine::Scene& /*previous*/, const engine::Scene& next) {
    static constexpr std::array<std::string_view, 4> kMapScenes = {"CampaignIsland", "CampaignMapA",
                                                                   "CampaignMapB", "CampaignMapC"};
    const std::string_view name = next.name;
    if (name == "MainMenu") {
        RestartUnlessCurrent(mainMenuClip);
    } else if (name == "Training") {
        RestartUnlessCurrent(trainingClip);
    } else if (std::find(kMapScenes.begin(), kMapScenes.end(), name) != kMapScenes.end()) {
        RestartUnlessCurrent(mapClip);
    } else if (name == "SingleMain") {
        const InventoryController* inventory = InventoryController::instance();
        if (inventory && inventory->campaignMode) {
            const auto& dragon = inventory->dragonLevels;
            const bool dragonLevel =
                std::find(dragon.begin(), dragon.end(), inventory->campaignLevel) != dragon.end();
            Restart(dragonLevel ? dragonClip : campaignClip);
        } else {
            RestartUnlessCurrent(singlePlayerClip);
        }
    } else if (name == "MultiMain") {
        if (draw() < 0.25f)
            Restart(singlePlayerClip);
        else if (draw() < 0.5f)
            Restart(trainingClip);
        else if (draw() < 0.75f)
            Restart(mainMenuClip);
        else
            Restart(singlePlayerAfterLevel10Clip);
    } else if (name == "SingleMainJapan") {
        RestartUnlessCurrent(japanClip);
    }
}
