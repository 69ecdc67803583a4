/*
 * Gives the battle's controllers short ways to the singletons and scene objects around them. The
 * inventory and localization lookups ask for the instance on each call and fall back to a neutral
 * value without one, and helpers that take a reference or a pointer accept an empty one.
 */
#include "battle/BattleContext.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SoundController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/SpriteRenderer.hpp"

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
    // The font changes only when the manager has one; otherwise the line keeps its own.
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        if (loc->GetFont()) t->font = loc->GetFont();
}

engine::GameObject* BattleContext::Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::SpriteRenderer* BattleContext::RendererOf(engine::GameObject& go) {
    if (auto* sr = go.GetComponent<engine::SpriteRenderer>()) return sr;
    return go.GetComponentInChildren<engine::SpriteRenderer>(true);
}

int BattleContext::LiveChildCount(const engine::Transform& t) {
    int n = 0;
    // A listed child may no longer be alive, so the size of the list could count too many.
    for (const engine::Transform* child : t.children())
        if (child->gameObject().IsAlive()) ++n;
    return n;
}

void BattleContext::Silence(engine::GameObject& go) {
    for (auto* source : go.GetComponentsInChildren<engine::AudioSource>(true))
        source->SetVolume(0.0f);
}

void BattleContext::Play(void (SoundController::*effect)(float)) {
    // effect points to a member function, so a caller just names the sound, as in
    // Play(&SoundController::PlayDeathPlayerSound); the 0 fills the float parameter these effects
    // share.
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}
