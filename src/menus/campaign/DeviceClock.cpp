/*
 * Returns the inventory's clock when one is set, and otherwise the system clock converted to local
 * time.
 */
#include "menus/campaign/DeviceClock.hpp"

#include "core/InventoryController.hpp"

#include <chrono>

StoredTime::LocalTime DeviceClock::Now() {
    if (const InventoryController* inventory = InventoryController::instance();
        inventory && inventory->deviceClock)
        return inventory->deviceClock();
    return StoredTime::ToLocalTime(std::chrono::system_clock::now());
}
