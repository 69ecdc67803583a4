/*
 * Plants absurdly large item counts in the settings and checks that the inventory limits them to
 * its six slots and logs the excess. One test plants the count between two runs sharing a data
 * folder, the other before the start of a single run.
 */
#include "support/Harness.hpp"

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"

#include <gtest/gtest.h>

using testing_support::Harness;
using testing_support::TempDir;

namespace {

// Gives up after 1800 frames and returns that number, so callers also check that the menu was
// reached.
int FramesToMenu(Harness& h) {
    h.Start();
    int frames = 0;
    for (; frames < 60 * 30 && h.activeScene() != "MainMenu"; ++frames)
        h.Step();
    return frames;
}

TEST(StoredCounts, AHugeItemCountReadsAsTheSlotsAndTheMenuComesAsUsual) {
    TempDir dir;
    Harness::Options options;
    options.dataDir = dir.path();
    int usual = 0;
    {
        Harness h(options);
        usual = FramesToMenu(h);
        ASSERT_EQ(h.activeScene(), "MainMenu");
        // Written once the first run has reached the menu, so only the second run loads it.
        SettingsStore::SetInt("CurrentItemCount", 20'000'000);
        SettingsStore::SetInt("CurrentItem0", static_cast<int>(ItemType::Mithril));
    }
    Harness h(options);
    // An equal frame count shows that the 20 million entries claimed do not delay the start.
    EXPECT_EQ(FramesToMenu(h), usual);
    ASSERT_EQ(h.activeScene(), "MainMenu");
    const auto& items = InventoryController::instance()->currentItems;
    ASSERT_EQ(items.size(), static_cast<size_t>(InventoryController::kMaxItemSlots));
    EXPECT_EQ(items[0], ItemType::Mithril);
    EXPECT_TRUE(h.LogContains("the stored CurrentItemCount 20000000 is over the 6 item slots"));
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 20'000'000); // read, not rewritten
}

TEST(StoredCounts, AHugeSlotCountWearsNoMoreItemsThanThereAreSlots) {
    Harness h;
    SettingsStore::SetInt(InventoryController::kActiveItemsCountKey, 1'000'000);
    h.Start();
    h.Step(2);
    InventoryController& inventory = *InventoryController::instance();
    for (int item = 1; item < static_cast<int>(ItemType::Glue) + 1; ++item)
        inventory.ItemBought(static_cast<ItemType>(item));
    EXPECT_EQ(inventory.currentItems.size(),
              static_cast<size_t>(InventoryController::kMaxItemSlots));
    // Buying does write the count back, now within the limit.
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), InventoryController::kMaxItemSlots);
    // The last purchase must be kept at the end of the list.
    EXPECT_EQ(inventory.currentItems.back(), ItemType::Glue);
    EXPECT_TRUE(h.LogContains("the stored ActiveItemsCount 1000000 is over the 6 item slots"));
}

} // namespace
