#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Random.hpp"

#include <functional>
#include <string_view>

// Plays every sound effect. Each request takes a delay in seconds of game time (0: at once),
// reads the player's "SFXOn" setting at the moment of the request and, when it was on,
// plays its clip once on one of four sources after the delay. Keeps its object alive from
// its first frame on.
class SoundController : public SingletonBehaviour<SoundController> {
  public:
    static constexpr std::string_view kSfxOnKey = "SFXOn";
    using Clip = engine::AudioClipPtr;

    engine::Ref<engine::AudioSource> source;           // general effects
    engine::Ref<engine::AudioSource> sourceYayGerme;   // bow-pull stages
    engine::Ref<engine::AudioSource> victoryDefeat;    // victory and defeat jingles
    engine::Ref<engine::AudioSource> sourceArrowThrow; // arrow release

    Clip buttonClick;
    Clip yayGerme1, yayGerme2, yayGerme3, yayGerme4;
    Clip arrowThrow, arrowThrowFlamed, arrowThrowStrong;
    Clip arrowPenetrate, arrowFireSound, arrowCrack;
    Clip hitHead, hitBody, hitBody2, hitLeg, hitLeg2;
    Clip hitHeadSaman, hitBodySaman, hitLegSaman, disappearSaman;
    Clip helmetDown, deathEnemy, deathPlayer, bloodSquirt, potionShatter;
    Clip coinCaseSound, buyItem, couldNotBuyItem, shieldSound;
    Clip victory, campaignVictory, defeat, campaignDefeat, countDown;
    Clip diamondSpend, diamondBuy, mapCollectCoin;
    Clip dragonFlame, dragonHeadshot, dragonDeath;
    Clip batFly, batHit, batBite;

    // The uniform draws in [0, 1] that pick between two hit clips (the engine's generator).
    std::function<float()> draw = engine::Random::value;

    void PlayButtonClickSound(float waitTime);
    void PlayYayGerme1Sound(float waitTime);
    void PlayYayGerme2Sound(float waitTime);
    void PlayYayGerme3Sound(float waitTime);
    void PlayYayGerme4Sound(float waitTime);
    void PlayArrowThrowSound(float waitTime);
    void PlayArrowThrowFlamedSound(float waitTime);
    void PlayArrowThrowStrongSound(float waitTime);
    void PlayArrowPenetrateSound(float waitTime);
    void PlayArrowFireIdleSound(float waitTime);
    void PlayArrowCrackSound(float waitTime);
    void PlayHitHeadSound(float waitTime);
    // hitBody below a draw of 0.5, else hitBody2.
    void PlayHitBodySound(float waitTime);
    // hitLeg below a draw of 0.5, else hitLeg2.
    void PlayHitLegSound(float waitTime);
    void PlayHitHeadSamanSound(float waitTime);
    void PlayHitBodySamanSound(float waitTime);
    void PlayHitLegSamanSound(float waitTime);
    void PlayDisappearSamanSound(float waitTime);
    void PlayHelmetDownSound(float waitTime);
    void PlayDeathEnemySound(float waitTime);
    void PlayDeathPlayerSound(float waitTime);
    void PlayBloodSquirtSound(float waitTime);
    void PlayPotionShatterSound(float waitTime);
    void PlayCoinCaseHitSound(float waitTime);
    void PlayBuyItemSound(float waitTime);
    void PlayDiamondBuy(float waitTime);
    void PlayDiamondSpend(float waitTime);
    void PlayMapCollectCoin(float waitTime);
    void PlayNotHaveEnoughCoin4ItemSound(float waitTime);
    void PlayShieldActiveSound(float waitTime);
    void PlayCountDownSound(float waitTime);
    void PlayVictorySound(float waitTime);
    void PlayCampaignVictorySound(float waitTime);
    void PlayDefeatSound(float waitTime);
    void PlayCampaignDefeatSound(float waitTime);
    void PlayDragonFlameSound(float waitTime);
    void PlayDragonHeadshotSound(float waitTime);
    void PlayDragonDeathSound(float waitTime);
    void PlayBatFlySound(float waitTime);
    void PlayBatHitSound(float waitTime);
    void PlayBatBiteSound(float waitTime);

    // Silences the victory and defeat source at once.
    void StopVictoryDefeatSound();

  protected:
    // Keeps the object alive and sets the sources' volumes.
    void Start() override;

  private:
    // One routine per source: the setting is read at the call, the clip plays after the
    // delay. PlaySoundGermeRoutine drops the clip when the bow-pull source is still playing then.
    engine::Routine PlaySoundRoutine(Clip clip, float waitTime);
    engine::Routine PlaySoundGermeRoutine(Clip clip, float waitTime);
    engine::Routine PlaySoundVictoryRoutine(Clip clip, float waitTime);
    engine::Routine PlaySoundArrowThrowRoutine(Clip clip, float waitTime);
    engine::Routine PlayOnSource(engine::Ref<engine::AudioSource> target, Clip clip, float waitTime,
                                 bool dropWhilePlaying);
};
