#pragma once

// "CampaignIsland": the three islands, their locks, the Chukonu gift and the loading cover.
void BuildCampaignIslandScene();
