/*
 * Registers the battle's templates first and the builder of SingleMain last, so the templates are
 * already known by the time the scene can be loaded by name.
 */
#include "battle/BattleScenes.hpp"

#include "battle/templates/ArrowTemplates.hpp"
#include "battle/templates/CreatureTemplates.hpp"
#include "battle/templates/EnemyTemplates.hpp"
#include "battle/templates/GiftTemplates.hpp"
#include "battle/templates/PlayerTemplates.hpp"
#include "platform/engine/Scene.hpp"

void RegisterBattleScenes() {
    ArrowTemplates::Register();
    PlayerTemplates::Register();
    EnemyTemplates::Register();
    GiftTemplates::Register();
    CreatureTemplates::Register();
    engine::SceneManager::Register("SingleMain", BuildSingleMainScene);
}
