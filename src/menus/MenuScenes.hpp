#pragma once

// Scenes of the menus subsystem.
void BuildMainMenuScene();
void RegisterMenuScenes();
