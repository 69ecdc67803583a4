#pragma once

// Registers "CampaignIsland", "CampaignMapA", "CampaignMapB", "CampaignMapC" and the chest
// templates.
void RegisterCampaignScenes();
