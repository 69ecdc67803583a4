#pragma once

// Scenes of the start-up subsystem.
void BuildSplashScreenScene();
void RegisterCoreScenes();
