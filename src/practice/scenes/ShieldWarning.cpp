/*
 * Builds the localized warning text at its fixed place and hides it once complete; whoever holds
 * the returned object switches it on. The wording comes from the localization key, so no text is
 * set here.
 */
#include "practice/scenes/ShieldWarning.hpp"

#include "core/LocalizationTextMesh.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/TextMesh.hpp"
#include "practice/templates/PracticeLayout.hpp"

engine::GameObject& ShieldWarning::Build() {
    engine::GameObject& warning = engine::GameObject::Create("ShieldWaitWarning");
    warning.transform().SetPosition(PracticeLayout::kShieldWarning);
    auto& text = warning.AddComponent<engine::TextMesh>();
    text.characterSize = 0.3f;
    text.color = {1.0f, 0.85f, 0.3f, 1.0f};
    text.sortingOrder = PracticeLayout::kWorldText;
    warning.AddComponent<LocalizationTextMesh>().key = "SHIELD_WAIT";
    warning.SetActive(false);
    return warning;
}
