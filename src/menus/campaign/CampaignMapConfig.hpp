#pragma once

#include <array>
#include <string_view>

// What sets the three campaign maps apart. Maps B and C share one progression of 60 levels
// and its stored keys; their town numbers never overlap.
struct CampaignMapConfig {
    // 0 map A, 1 map B, 2 map C: handed to the battle as the island number.
    int island = 0;
    std::string_view scene;
    // Town numbers are level numbers: firstTown .. firstTown + townCount - 1.
    int firstTown = 1;
    int townCount = 30;
    // Stored int, default 1: the next level to win.
    std::string_view progressKey;
    // Town timer keys: townPrefix + N + "StartTime" / "TimeInterval".
    std::string_view townPrefix;
    // Auto-collect keys: autoPrefix + N.
    std::string_view autoPrefix;
    // Catch-up coins booked but not yet paid.
    std::string_view pendingKey;
    // Bubble amounts: below 0.1, otherwise, above 0.9.
    std::array<int, 3> bubbleAmounts{};
    // Paid for the first interval and for each further whole interval of a long absence.
    int catchUpAmount = 100;
    bool scrollsToFrontier = false;
    // Level 1 opens the tutorial while it is unfinished.
    bool tutorialAtFirstLevel = false;
    bool rewardChest = false;
    std::string_view coinParameter;
    std::string_view diamondParameter;
    bool logsProgress = false;
    bool logsTowns = false;

    int lastTown() const { return firstTown + townCount - 1; }

    static const CampaignMapConfig& A();
    static const CampaignMapConfig& B();
    static const CampaignMapConfig& C();
    // The map of a scene name, or nullptr for any other scene.
    static const CampaignMapConfig* ForScene(std::string_view scene);
};
