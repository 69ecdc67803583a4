/*
 * Sends events through FirebaseController's logging calls and reads them back from the analytics
 * file in the harness's data folder, one JSON object per line in the order of the calls. The time
 * differs from run to run, so only its length is checked before it is removed and the rest
 * compared.
 */
#include "platform/sdk/Analytics.hpp"
#include "services/FirebaseController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using testing_support::Harness;

namespace {

TEST(AnalyticsTest, EventsAreAppendedAsJsonLinesInTheDataFolder) {
    Harness h{Harness::EngineOnly()};
    FirebaseController::LogEvent("Revive_RV");
    FirebaseController::LogEvent("Bow_Used", "Chukonu", 3);
    FirebaseController::LogSpendVirtualCurrency("Revive", 100);
    FirebaseController::LogEarnVirtualCurrency("MapA_Coin", 250);
    FirebaseController::LogLevelUp("MapB", 7);

    // The first argument becomes the parameter's name: ("MapB", 7) is stored as {"MapB": 7}. An
    // event without parameters has no "params" entry at all.
    const nlohmann::json expected[] = {
        {{"event", "Revive_RV"}},
        {{"event", "Bow_Used"}, {"params", {{"Chukonu", 3}}}},
        {{"event", "spend_virtual_currency"}, {"params", {{"Revive", 100}}}},
        {{"event", "earn_virtual_currency"}, {"params", {{"MapA_Coin", 250}}}},
        {{"event", "level_up"}, {"params", {{"MapB", 7}}}},
    };
    EXPECT_EQ(engine::Analytics::LogFile(), h.dataDir() / "analytics.jsonl");
    std::ifstream in(engine::Analytics::LogFile());
    std::string line;
    std::size_t i = 0;
    for (; std::getline(in, line); ++i) {
        ASSERT_LT(i, std::size(expected));
        nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event.at("time").get<std::string>().size(), 24u);
        event.erase("time");
        EXPECT_EQ(event, expected[i]);
    }
    // Catches missing lines, as the assertion in the loop catches surplus ones.
    EXPECT_EQ(i, std::size(expected));
}

} // namespace
