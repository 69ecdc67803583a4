#pragma once

// Scenes of the menus subsystem.
void BuildMainMenuScene();
void BuildShopScene();
void BuildProfileScene();
void RegisterMenuScenes();
