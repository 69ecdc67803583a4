/*
 * Puts the manager's text for key on the object's TextMesh, changing nothing while either of the
 * two is missing.
 */
#include "core/LocalizationTextMesh.hpp"

#include "core/LocalizationManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/TextMesh.hpp"

void LocalizationTextMesh::ResetLanguage() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    auto* mesh = GetComponent<engine::TextMesh>();
    if (!manager || !mesh) return;
    mesh->SetText(manager->GetText(key));
}
