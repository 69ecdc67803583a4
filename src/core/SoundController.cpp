/*
 * Turns each sound request into a coroutine that waits out a delay and then plays one clip. A
 * public Play method picks the clip and passes it to the routine that belongs to one of the four
 * audio sources. Those routines all forward to PlayOnSource, the single place where the setting is
 * checked, the delay is spent and the clip is played. Waiting requests are independent of each
 * other and share just the sources and the stored setting. Start prepares the sources by setting
 * their volumes.
 */
#include "core/SoundController.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/GameObject.hpp"

namespace {
constexpr float kEffectsVolume = 0.7f;
// The bow-pull source is set quieter than the other three, which share kEffectsVolume.
constexpr float kBowPullVolume = 0.55f;
} // namespace

void SoundController::Start() {
    // Requests wait in coroutines started on this component, so keeping the object across scene
    // loads also keeps the sounds that are still waiting.
    engine::DontDestroyOnLoad(gameObject());
    // Each source is optional here: one that is not assigned is skipped, and PlayOnSource later
    // ends its requests without a sound.
    if (sourceArrowThrow) sourceArrowThrow->SetVolume(kEffectsVolume);
    if (victoryDefeat) victoryDefeat->SetVolume(kEffectsVolume);
    if (source) source->SetVolume(kEffectsVolume);
    if (sourceYayGerme) sourceYayGerme->SetVolume(kBowPullVolume);
}

// The source and clip are taken by value because the coroutine outlives the call that made it. Its
// frame then holds its own copies across the wait, where references to the forwarding routines'
// parameters would dangle.
engine::Routine SoundController::PlayOnSource(engine::Ref<engine::AudioSource> target, Clip clip,
                                              float waitTime, bool dropWhilePlaying) {
    // Read ahead of the wait, so switching effects off or on during the delay does not alter a
    // request already under way. A setting that was never stored counts as on.
    const int sfxOn = SettingsStore::GetInt(kSfxOnKey, 1);
    co_await engine::WaitForSeconds{waitTime};
    // Just the value 1 lets the sound through; 0 or another number silences it. The check comes
    // after the wait, so a muted request still runs for its full delay.
    if (sfxOn != 1 || !target) co_return;
    // Tested when the delay ends, not when the request is made. A clip that finds the source busy
    // at that point is dropped for good, not queued.
    if (dropWhilePlaying && target->isPlaying()) co_return;
    target->PlayOneShot(clip);
}

engine::Routine SoundController::PlaySoundRoutine(Clip clip, float waitTime) {
    return PlayOnSource(source, std::move(clip), waitTime, false);
}
// The bow-pull stages share one source and pass true, so a stage that comes due while the previous
// one still sounds is left out instead of being played over it.
engine::Routine SoundController::PlaySoundGermeRoutine(Clip clip, float waitTime) {
    return PlayOnSource(sourceYayGerme, std::move(clip), waitTime, true);
}
engine::Routine SoundController::PlaySoundVictoryRoutine(Clip clip, float waitTime) {
    return PlayOnSource(victoryDefeat, std::move(clip), waitTime, false);
}
engine::Routine SoundController::PlaySoundArrowThrowRoutine(Clip clip, float waitTime) {
    return PlayOnSource(sourceArrowThrow, std::move(clip), waitTime, false);
}

// Stops the source but not the coroutines: a jingle still in its delay will play when that delay
// ends.
void SoundController::StopVictoryDefeatSound() {
    if (victoryDefeat) victoryDefeat->Stop();
}

void SoundController::PlayButtonClickSound(float w) {
    StartCoroutine(PlaySoundRoutine(buttonClick, w));
}
void SoundController::PlayYayGerme1Sound(float w) {
    StartCoroutine(PlaySoundGermeRoutine(yayGerme1, w));
}
void SoundController::PlayYayGerme2Sound(float w) {
    StartCoroutine(PlaySoundGermeRoutine(yayGerme2, w));
}
void SoundController::PlayYayGerme3Sound(float w) {
    StartCoroutine(PlaySoundGermeRoutine(yayGerme3, w));
}
void SoundController::PlayYayGerme4Sound(float w) {
    StartCoroutine(PlaySoundGermeRoutine(yayGerme4, w));
}
void SoundController::PlayArrowThrowSound(float w) {
    StartCoroutine(PlaySoundArrowThrowRoutine(arrowThrow, w));
}
void SoundController::PlayArrowThrowFlamedSound(float w) {
    StartCoroutine(PlaySoundArrowThrowRoutine(arrowThrowFlamed, w));
}
void SoundController::PlayArrowThrowStrongSound(float w) {
    StartCoroutine(PlaySoundArrowThrowRoutine(arrowThrowStrong, w));
}
void SoundController::PlayArrowPenetrateSound(float w) {
    StartCoroutine(PlaySoundRoutine(arrowPenetrate, w));
}
void SoundController::PlayArrowFireIdleSound(float w) {
    StartCoroutine(PlaySoundRoutine(arrowFireSound, w));
}
void SoundController::PlayArrowCrackSound(float w) {
    StartCoroutine(PlaySoundRoutine(arrowCrack, w));
}
void SoundController::PlayHitHeadSound(float w) {
    StartCoroutine(PlaySoundRoutine(hitHead, w));
}
// The clip is drawn when the request is made, not when it sounds. A draw of 0.3 takes hitBody, and
// exactly 0.5 takes hitBody2. The draw function must not be empty, since calling an empty
// std::function throws.
void SoundController::PlayHitBodySound(float w) {
    StartCoroutine(PlaySoundRoutine(draw() < 0.5f ? hitBody : hitBody2, w));
}
void SoundController::PlayHitLegSound(float w) {
    StartCoroutine(PlaySoundRoutine(draw() < 0.5f ? hitLeg : hitLeg2, w));
}
void SoundController::PlayHitHeadSamanSound(float w) {
    StartCoroutine(PlaySoundRoutine(hitHeadSaman, w));
}
void SoundController::PlayHitBodySamanSound(float w) {
    StartCoroutine(PlaySoundRoutine(hitBodySaman, w));
}
void SoundController::PlayHitLegSamanSound(float w) {
    StartCoroutine(PlaySoundRoutine(hitLegSaman, w));
}
void SoundController::PlayDisappearSamanSound(float w) {
    StartCoroutine(PlaySoundRoutine(disappearSaman, w));
}
void SoundController::PlayHelmetDownSound(float w) {
    StartCoroutine(PlaySoundRoutine(helmetDown, w));
}
void SoundController::PlayDeathEnemySound(float w) {
    StartCoroutine(PlaySoundRoutine(deathEnemy, w));
}
void SoundController::PlayDeathPlayerSound(float w) {
    StartCoroutine(PlaySoundRoutine(deathPlayer, w));
}
void SoundController::PlayBloodSquirtSound(float w) {
    StartCoroutine(PlaySoundRoutine(bloodSquirt, w));
}
void SoundController::PlayPotionShatterSound(float w) {
    StartCoroutine(PlaySoundRoutine(potionShatter, w));
}
void SoundController::PlayCoinCaseHitSound(float w) {
    StartCoroutine(PlaySoundRoutine(coinCaseSound, w));
}
void SoundController::PlayBuyItemSound(float w) {
    StartCoroutine(PlaySoundRoutine(buyItem, w));
}
void SoundController::PlayDiamondBuy(float w) {
    StartCoroutine(PlaySoundRoutine(diamondBuy, w));
}
void SoundController::PlayDiamondSpend(float w) {
    StartCoroutine(PlaySoundRoutine(diamondSpend, w));
}
void SoundController::PlayMapCollectCoin(float w) {
    StartCoroutine(PlaySoundRoutine(mapCollectCoin, w));
}
void SoundController::PlayNotHaveEnoughCoin4ItemSound(float w) {
    StartCoroutine(PlaySoundRoutine(couldNotBuyItem, w));
}
void SoundController::PlayShieldActiveSound(float w) {
    StartCoroutine(PlaySoundRoutine(shieldSound, w));
}
void SoundController::PlayCountDownSound(float w) {
    StartCoroutine(PlaySoundRoutine(countDown, w));
}
// The four jingles go through the victoryDefeat source, which lets StopVictoryDefeatSound cut them
// off without touching other effects.
void SoundController::PlayVictorySound(float w) {
    StartCoroutine(PlaySoundVictoryRoutine(victory, w));
}
void SoundController::PlayCampaignVictorySound(float w) {
    StartCoroutine(PlaySoundVictoryRoutine(campaignVictory, w));
}
void SoundController::PlayDefeatSound(float w) {
    StartCoroutine(PlaySoundVictoryRoutine(defeat, w));
}
void SoundController::PlayCampaignDefeatSound(float w) {
    StartCoroutine(PlaySoundVictoryRoutine(campaignDefeat, w));
}
void SoundController::PlayDragonFlameSound(float w) {
    StartCoroutine(PlaySoundRoutine(dragonFlame, w));
}
void SoundController::PlayDragonHeadshotSound(float w) {
    StartCoroutine(PlaySoundRoutine(dragonHeadshot, w));
}
void SoundController::PlayDragonDeathSound(float w) {
    StartCoroutine(PlaySoundRoutine(dragonDeath, w));
}
void SoundController::PlayBatFlySound(float w) {
    StartCoroutine(PlaySoundRoutine(batFly, w));
}
void SoundController::PlayBatHitSound(float w) {
    StartCoroutine(PlaySoundRoutine(batHit, w));
}
void SoundController::PlayBatBiteSound(float w) {
    StartCoroutine(PlaySoundRoutine(batBite, w));
}
