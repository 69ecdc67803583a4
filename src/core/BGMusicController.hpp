#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"

#include <functional>
#include <string_view>

// Plays the background music: picks the clip for each scene as the active scene changes,
// and switches its volume off and on for the music setting, full-screen ads and the battle.
// Keeps its object alive from its first frame on.
class BGMusicController : public SingletonBehaviour<BGMusicController> {
  public:
    static constexpr std::string_view kMusicOnKey = "MusicOn";
    using Clip = engine::AudioClipPtr;

    static constexpr float kVolumeOn = 0.8f;

    engine::Ref<engine::AudioSource> source;
    Clip mainMenuClip, trainingClip, singlePlayerClip, singlePlayerAfterLevel10Clip;
    Clip mapClip, campaignClip, dragonClip, japanClip;

    // The uniform draws in [0, 1] that pick the duel's music (the engine's generator).
    std::function<float()> draw = engine::Random::value;

    // Music volume 0; the clip keeps running. Nothing happens without a source.
    void VolumeOff();
    // Music volume 0.8. Callers check "MusicOn" themselves where they need to.
    void VolumeOn();
    // Restarts with the after-level-10 clip unless it is the current one.
    void SinglePlayerAfterLevel10Music();
    // Picks the music of the new scene; see the rules in the definition.
    void SceneChanged(const engine::Scene& previous, const engine::Scene& next);

  protected:
    // Keeps the object alive, applies "MusicOn" and follows scene changes from now on.
    void Start() override;

  private:
    // Stops the source, sets the clip and plays it from the start.
    void Restart(const Clip& clip);
    void RestartUnlessCurrent(const Clip& clip);
};
