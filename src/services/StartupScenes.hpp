#pragma once

// Scenes of the start-up subsystem: the splash scene sees both the core and the outside services.
void BuildSplashScreenScene();
void RegisterStartupScenes();
