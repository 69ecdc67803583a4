#pragma once

// Scenes of the menus subsystem. Until their own screens are built, the campaign island,
// lobby, training range and tutorial are stand-ins that lead back home.
void BuildMainMenuScene();
void BuildCampaignIslandScene();
void BuildLobbyScene();
void BuildTrainingScene();
void BuildShopScene();
void BuildProfileScene();
void BuildTutorialScene();
void RegisterMenuScenes();
