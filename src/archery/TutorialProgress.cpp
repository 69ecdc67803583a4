/*
 * Keeps the tutorial flag as a stored int: any nonzero value reads as finished.
 */
#include "archery/TutorialProgress.hpp"

#include "core/SettingsStore.hpp"

bool TutorialProgress::Finished() {
    return SettingsStore::GetInt(kFinishedKey, 0) != 0;
}

void TutorialProgress::SetFinished() {
    SettingsStore::SetInt(kFinishedKey, 1);
}
