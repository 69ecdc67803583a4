#include "core/SoundController.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/GameObject.hpp"

namespace {
constexpr float kEffectsVolume = 0.7f;
constexpr float kBowPullVolume = 0.55f;
} // namespace

void SoundController::Start() {
    engine::DontDestroyOnLoad(gameObject());
    if (sourceArrowThrow) sourceArrowThrow->SetVolume(kEffectsVolume);
    if (victoryDefeat) victoryDefeat->SetVolume(kEffectsVolume);
    if (source) source->SetVolume(kEffectsVolume);
    if (sourceYayGerme) sourceYayGerme->SetVolume(kBowPullVolume);
}

engine::Routine SoundController::PlayOnSource(engine::Ref<engine::AudioSource> target, Clip clip,
                                              float waitTime, bool dropWhilePlaying) {
    const int sfxOn = SettingsStore::GetInt(kSfxOnKey, 1);
    co_await engine::WaitForSeconds{waitTime};
    if (sfxOn != 1 || !target) co_return;
    if (dropWhilePlaying && target->isPlaying()) co_return;
    target->PlayOneShot(clip);
}

engine::Routine SoundController::_PlaySound(Clip clip, float waitTime) {
    return PlayOnSource(source, std::move(clip), waitTime, false);
}
engine::Routine SoundController::_PlaySoundGerme(Clip clip, float waitTime) {
    return PlayOnSource(sourceYayGerme, std::move(clip), waitTime, true);
}
engine::Routine SoundController::_PlaySoundVictory(Clip clip, float waitTime) {
    return PlayOnSource(victoryDefeat, std::move(clip), waitTime, false);
}
engine::Routine SoundController::_PlaySoundArrowThrow(Clip clip, float waitTime) {
    return PlayOnSource(sourceArrowThrow, std::move(clip), waitTime, false);
}

void SoundController::StopVictoryDefeatSound() {
    if (victoryDefeat) victoryDefeat->Stop();
}

void SoundController::PlayButtonClickSound(float w) {
    StartCoroutine(_PlaySound(buttonClick, w));
}
void SoundController::PlayYayGerme1Sound(float w) {
    StartCoroutine(_PlaySoundGerme(yayGerme1, w));
}
void SoundController::PlayYayGerme2Sound(float w) {
    StartCoroutine(_PlaySoundGerme(yayGerme2, w));
}
void SoundController::PlayYayGerme3Sound(float w) {
    StartCoroutine(_PlaySoundGerme(yayGerme3, w));
}
void SoundController::PlayYayGerme4Sound(float w) {
    StartCoroutine(_PlaySoundGerme(yayGerme4, w));
}
void SoundController::PlayArrowThrowSound(float w) {
    StartCoroutine(_PlaySoundArrowThrow(arrowThrow, w));
}
void SoundController::PlayArrowThrowFlamedSound(float w) {
    StartCoroutine(_PlaySoundArrowThrow(arrowThrowFlamed, w));
}
void SoundController::PlayArrowThrowStrongSound(float w) {
    StartCoroutine(_PlaySoundArrowThrow(arrowThrowStrong, w));
}
void SoundController::PlayArrowPenetrateSound(float w) {
    StartCoroutine(_PlaySound(arrowPenetrate, w));
}
void SoundController::PlayArrowFireIdleSound(float w) {
    StartCoroutine(_PlaySound(arrowFireSound, w));
}
void SoundController::PlayArrowCrackSound(float w) {
    StartCoroutine(_PlaySound(arrowCrack, w));
}
void SoundController::PlayHitHeadSound(float w) {
    StartCoroutine(_PlaySound(hitHead, w));
}
void SoundController::PlayHitBodySound(float w) {
    StartCoroutine(_PlaySound(draw() < 0.5f ? hitBody : hitBody2, w));
}
void SoundController::PlayHitLegSound(float w) {
    StartCoroutine(_PlaySound(draw() < 0.5f ? hitLeg : hitLeg2, w));
}
void SoundController::PlayHitHeadSamanSound(float w) {
    StartCoroutine(_PlaySound(hitHeadSaman, w));
}
void SoundController::PlayHitBodySamanSound(float w) {
    StartCoroutine(_PlaySound(hitBodySaman, w));
}
void SoundController::PlayHitLegSamanSound(float w) {
    StartCoroutine(_PlaySound(hitLegSaman, w));
}
void SoundController::PlayDisappearSamanSound(float w) {
    StartCoroutine(_PlaySound(disappearSaman, w));
}
void SoundController::PlayHelmetDownSound(float w) {
    StartCoroutine(_PlaySound(helmetDown, w));
}
void SoundController::PlayDeathEnemySound(float w) {
    StartCoroutine(_PlaySound(deathEnemy, w));
}
void SoundController::PlayDeathPlayerSound(float w) {
    StartCoroutine(_PlaySound(deathPlayer, w));
}
void SoundController::PlayBloodSquirtSound(float w) {
    StartCoroutine(_PlaySound(bloodSquirt, w));
}
void SoundController::PlayPotionShatterSound(float w) {
    StartCoroutine(_PlaySound(potionShatter, w));
}
void SoundController::PlayCoinCaseHitSound(float w) {
    StartCoroutine(_PlaySound(coinCaseSound, w));
}
void SoundController::PlayBuyItemSound(float w) {
    StartCoroutine(_PlaySound(buyItem, w));
}
void SoundController::PlayDiamondBuy(float w) {
    StartCoroutine(_PlaySound(diamondBuy, w));
}
void SoundController::PlayDiamondSpend(float w) {
    StartCoroutine(_PlaySound(diamondSpend, w));
}
void SoundController::PlayMapCollectCoin(float w) {
    StartCoroutine(_PlaySound(mapCollectCoin, w));
}
void SoundController::PlayNotHaveEnoughCoin4ItemSound(float w) {
    StartCoroutine(_PlaySound(couldNotBuyItem, w));
}
void SoundController::PlayShieldActiveSound(float w) {
    StartCoroutine(_PlaySound(shieldSound, w));
}
void SoundController::PlayCountDownSound(float w) {
    StartCoroutine(_PlaySound(countDown, w));
}
void SoundController::PlayVictorySound(float w) {
    StartCoroutine(_PlaySoundVictory(victory, w));
}
void SoundController::PlayCampaignVictorySound(float w) {
    StartCoroutine(_PlaySoundVictory(campaignVictory, w));
}
void SoundController::PlayDefeatSound(float w) {
    StartCoroutine(_PlaySoundVictory(defeat, w));
}
void SoundController::PlayCampaignDefeatSound(float w) {
    StartCoroutine(_PlaySoundVictory(campaignDefeat, w));
}
void SoundController::PlayDragonFlameSound(float w) {
    StartCoroutine(_PlaySound(dragonFlame, w));
}
void SoundController::PlayDragonHeadshotSound(float w) {
    StartCoroutine(_PlaySound(dragonHeadshot, w));
}
void SoundController::PlayDragonDeathSound(float w) {
    StartCoroutine(_PlaySound(dragonDeath, w));
}
void SoundController::PlayBatFlySound(float w) {
    StartCoroutine(_PlaySound(batFly, w));
}
void SoundController::PlayBatHitSound(float w) {
    StartCoroutine(_PlaySound(batHit, w));
}
void SoundController::PlayBatBiteSound(float w) {
    StartCoroutine(_PlaySound(batBite, w));
}
