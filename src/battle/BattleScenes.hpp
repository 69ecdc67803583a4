#pragma once

// Registers the battle scene "SingleMain" with every template it loads by resource path.
void RegisterBattleScenes();

// The scene builder of "SingleMain".
void BuildSingleMainScene();
