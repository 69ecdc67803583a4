#pragma once

// The training range "Training" and the tutorial "Tutorial", with their templates.
void BuildTrainingScene();
void BuildTutorialScene();
void RegisterPracticeScenes();
