#pragma once

// Registers the battle scene "SingleMain" with every template it loads by resource path, and
// the stand-in campaign maps "CampaignMapA", "CampaignMapB" and "CampaignMapC".
void RegisterBattleScenes();

// The scene builder of "SingleMain".
void BuildSingleMainScene();
