#pragma once

#include "platform/engine/Transform.hpp"

#include <functional>

// Scenes of the menus subsystem.
void BuildMainMenuScene();
void BuildShopScene();
// The shop filling a panel over a paused battle; close is what its close button
// and the back key do.
void BuildShopPanel(engine::Transform& panel, std::function<void()> close);
void BuildProfileScene();
void RegisterMenuScenes();
