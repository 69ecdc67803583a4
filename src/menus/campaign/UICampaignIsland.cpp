/*
 * Runs the island screen from stored progress. Start unlocks maps B and C and hands out the bow,
 * since the buttons begin locked in the built scene. A map button goes through OpenMap, which
 * notes the island number in the inventory and starts the loading routine; that routine sets
 * async, shows the cover and starts the dot animation. Once async is set, further map and home
 * presses are ignored.
 */
#include "menus/campaign/UICampaignIsland.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "menus/campaign/CampaignChest.hpp"
#include "menus/campaign/CampaignMapConfig.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"

namespace {

// Progress holds the next level to win, so a stored 31 means level 30 is won, while 30 means it is
// still to be won.
constexpr int kLastLevelOfMap = 30;
constexpr float kBeforePolling = 2.0f;
constexpr float kPollSeconds = 0.2f;
constexpr float kDotSeconds = 0.5f;

void Click() {
    if (SoundController* sound = SoundController::instance()) sound->PlayButtonClickSound(0.0f);
}

void Open(const engine::Ref<engine::Button>& button, const engine::Ref<engine::GameObject>& lock) {
    if (engine::Button* b = button.get()) b->interactable = true;
    if (engine::GameObject* l = lock.get()) l->SetActive(false);
}

std::string LoadingWord() {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetText("LOADING") : "LOADING";
}

} // namespace

std::string UICampaignIsland::NextLoadingText(const std::string& now, const std::string& loading) {
    if (now == loading) return loading + ".";
    if (now == loading + ".") return loading + "..";
    if (now == loading + "..") return loading + "...";
    if (now == loading + "...") return loading;
    // Reached when the text is not the word with up to three dots, for instance after the loading
    // word itself has changed.
    return now;
}

void UICampaignIsland::Start() {
    const int mapA = SettingsStore::GetInt(CampaignMapConfig::A().progressKey, 1);
    // The chest key opens map B by being present, whatever value it holds.
    if (mapA > kLastLevelOfMap || SettingsStore::HasKey(CampaignChest::kActiveKey))
        Open(BButton, BLockImageGO);
    // B and C share this key, so passing level 30 both finishes B and reaches C's first town, 31.
    if (SettingsStore::GetInt(CampaignMapConfig::B().progressKey, 1) > kLastLevelOfMap)
        Open(CButton, CLockImageGO);
    if (mapA > kLastLevelOfMap && SettingsStore::GetInt(kChukonuRewardedKey, 0) == 0) GiveChukonu();
}

void UICampaignIsland::GiveChukonu() {
    if (engine::GameObject* screen = ChukonuRewardedScreen.get()) screen->SetActive(true);
    if (InventoryController* inv = InventoryController::instance()) {
        inv->BowBought(BowType::Chukonu);
        inv->SetCurrentBow(BowType::Chukonu);
        inv->StartChukonuRental();
    }
    // The stored 1 makes the check in Start fail on later visits, so the bow is given once.
    SettingsStore::SetInt(kChukonuRewardedKey, 1);
}

void UICampaignIsland::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ButtonHome();
}

void UICampaignIsland::ButtonA() {
    OpenMap(0, CampaignMapConfig::A().scene);
}

void UICampaignIsland::ButtonB() {
    OpenMap(1, CampaignMapConfig::B().scene);
}

void UICampaignIsland::ButtonC() {
    OpenMap(2, CampaignMapConfig::C().scene);
}

void UICampaignIsland::OpenMap(int island, std::string_view scene) {
    // Nothing in this class clears async, so the screen takes one map load and no second one can
    // start over it.
    if (async) return;
    Click();
    if (InventoryController* inv = InventoryController::instance()) inv->campaignIslandNo = island;
    // The name is copied into a string that the coroutine owns, because the routine goes on after
    // this call has returned.
    StartCoroutine(LoadSceneAsyncRoutine(std::string(scene)));
}

void UICampaignIsland::ButtonHome() {
    if (async) return;
    Click();
    engine::SceneManager::LoadScene("MainMenu");
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void UICampaignIsland::ButtonChukonuRewardScreenOk() {
    if (engine::GameObject* screen = ChukonuRewardedScreen.get()) screen->SetActive(false);
}

engine::Routine UICampaignIsland::LoadSceneAsyncRoutine(std::string scene) {
    async = engine::SceneManager::LoadSceneAsync(scene);
    if (engine::GameObject* cover = loadingScreen.get()) cover->SetActive(true);
    // The word has to be in place before the animation starts, since NextLoadingText leaves an
    // unknown text as it is.
    if (engine::Text* text = loadingText.get()) text->SetText(LoadingWord());
    StartCoroutine(LoadingTextAnimRoutine());
    // The first look at isDone comes after 2 s, and later ones follow every 0.2 s.
    co_await engine::WaitForSeconds{kBeforePolling};
    while (!async->isDone)
        co_await engine::WaitForSeconds{kPollSeconds};
}

engine::Routine UICampaignIsland::LoadingTextAnimRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{kDotSeconds};
        if (engine::Text* text = loadingText.get())
            text->SetText(NextLoadingText(text->text, LoadingWord()));
    }
}
