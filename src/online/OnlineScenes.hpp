#pragma once

// Scenes and network templates of the online duel: "Lobby" and "MultiMain".
void RegisterOnlineScenes();
void BuildLobbyScene();
void BuildMultiMainScene();
