#pragma once

// Registers the battle's scene ("SingleMain") and every template it loads by resource path.
void RegisterBattleScenes();

// The scene builder of "SingleMain".
void BuildSingleMainScene();
