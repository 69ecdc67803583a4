#pragma once

// The stand-in campaign maps "CampaignMapA", "CampaignMapB" and "CampaignMapC": a title and
// a way into a chosen level of island 0, 1 or 2.
void BuildCampaignMapScene(int island);
