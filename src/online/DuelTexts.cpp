/*
 * Asks LocalizationManager afresh on each call; without a manager a label keeps the font it has,
 * and a null label is ignored.
 */
#include "online/DuelTexts.hpp"

#include "core/LocalizationManager.hpp"
#include "platform/ui/Text.hpp"

std::string DuelTexts::Get(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetText(key) : std::string(key);
}

void DuelTexts::UseFont(engine::Text* text) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    if (text && texts) text->font = texts->GetFont();
}
