/*
 * Hides all hints, then shows one random pick, so earlier hints never stay visible beside it.
 */
#include "core/CheckInternetScript.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"

void CheckInternetScript::OnEnable() {
    if (texts.empty()) return;
    for (auto& t : texts)
        if (t) t->SetActive(false);
    // The index relies on Range leaving out its upper bound.
    auto& chosen =
        texts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))];
    if (chosen) chosen->SetActive(true);
}
