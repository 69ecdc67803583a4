#pragma once

// Scenes of the menus subsystem. Until their own screens are built, the training range
// and tutorial are stand-ins that lead back home.
void BuildMainMenuScene();
void BuildTrainingScene();
void BuildShopScene();
void BuildProfileScene();
void BuildTutorialScene();
void RegisterMenuScenes();
