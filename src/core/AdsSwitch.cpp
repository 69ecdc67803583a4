/*
 * Reads the stored switch afresh on each call.
 */
#include "core/AdsSwitch.hpp"

#include "core/SettingsStore.hpp"

bool AdsSwitch::On() {
    return SettingsStore::GetInt(kKey, 1) == 1;
}
