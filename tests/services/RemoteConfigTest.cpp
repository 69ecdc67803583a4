/*
 * Checks how FirebaseController takes its settings from a JSON document fetched over HTTP, and
 * that it keeps its built-in values otherwise. A local server answers the address that is put into
 * Config before the controller is created, and frames are stepped until a log line tells how the
 * fetch ended. Fetched values count only after they have been activated. The table in Keys drives
 * the checks: the same rows are read before the fetch, after it, and after failures.
 */
#include "platform/sdk/RemoteConfig.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/FirebaseController.hpp"
#include "support/Harness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using engine::Config;
using engine::RemoteConfig;
using testing_support::Harness;
using testing_support::LocalHttpServer;
using testing_support::StepUntil;

namespace {

// Every remote key: its built-in value, a value the server may send, and what the game reads.
struct Key {
    const char* key;
    // Flags and integers alike are returned as double, so one table can compare them: true reads
    // as 1.
    std::function<double(const FirebaseController&)> read;
    double builtIn;
    // Kept as JSON because rows serve flags, numbers or strings.
    nlohmann::json served;
    double got;
};
using F = FirebaseController;
const std::vector<Key>& Keys() {
    // The served value leads to a result other than the built-in one in each row, so a key that is
    // never read fails. The ten special offers get different values, so swapped keys fail too.
    // 4294967311 is 2^32 + 15, of which 15 remains, and 2147483648 is 2^31, which turns into
    // -2147483648 as a signed 32-bit number. The text "true" counts as a set flag.
    static const std::vector<Key> keys = {
        {"banner_ad_android", [](const F& f) { return f.GetBannerAdValue(); }, 1, false, 0},
        {"interstitial_ad_android", [](const F& f) { return f.GetInterstitialAdValue(); }, 1, false,
         0},
        {"rate_screen_show_1_level", [](const F& f) { return f.GetRateScreenShow1Level(); }, 2, 3,
         3},
        {"rate_screen_show_2_level", [](const F& f) { return f.GetRateScreenShow2Level(); }, 11, 12,
         12},
        {"rate_screen_show_3_level", [](const F& f) { return f.GetRateScreenShow3Level(); }, 16, 17,
         17},
        {"special_offer_lovely_bow_time",
         [](const F& f) { return f.GetSpecialOfferLovelyBowTime(); }, 20, 21, 21},
        {"special_offer_compound_bow_time",
         [](const F& f) { return f.GetSpecialOfferCompoundBowTime(); }, 20, 22, 22},
        {"special_offer_indian_bow_time",
         [](const F& f) { return f.GetSpecialOfferIndianBowTime(); }, 20, 23, 23},
        {"special_offer_sorcerer_bow_time",
         [](const F& f) { return f.GetSpecialOfferSorcererBowTime(); }, 20, 24, 24},
        {"special_offer_velvaro_bow_time",
         [](const F& f) { return f.GetSpecialOfferVelvaroBowTime(); }, 20, 25, 25},
        {"special_offer_chukonu_bow_time",
         [](const F& f) { return f.GetSpecialOfferChukonuBowTime(); }, 10, 15, 15},
        {"special_offer_flaming_arrow_time",
         [](const F& f) { return f.GetSpecialOfferFlamingArrowTime(); }, 20, 26, 26},
        {"special_offer_piercing_arrow_time",
         [](const F& f) { return f.GetSpecialOfferPiercingArrowTime(); }, 20, 27, 27},
        {"special_offer_ice_shield_time",
         [](const F& f) { return f.GetSpecialOfferIceShieldTime(); }, 20, 28, 28},
        {"special_offer_fire_shield_time",
         [](const F& f) { return f.GetSpecialOfferFireShieldTime(); }, 20, 29, 29},
        {"multi_input_field_show", [](const F& f) { return f.GetMultiInputFieldShowValue(); }, 0,
         "true", 1},
        {"local_notification_1_after_days",
         [](const F& f) { return f.GetLocalNotifAfterDaysValue(1); }, 2, 4, 4},
        {"local_notification_2_after_days",
         [](const F& f) { return f.GetLocalNotifAfterDaysValue(2); }, 3, 5, 5},
        {"local_notification_3_after_days",
         [](const F& f) { return f.GetLocalNotifAfterDaysValue(3); }, 7, 8, 8},
        {"local_notification_4_after_days",
         [](const F& f) { return f.GetLocalNotifAfterDaysValue(4); }, 15, 16, 16},
        // Integers keep their low 32 bits.
        {"Interstitial_Campaign_Level_Count_android",
         [](const F& f) { return f.interstitialCampaignLevelCnt; }, 3, 4294967311LL, 15},
        {"Interstitial_Single_Time_Interval_android",
         [](const F& f) { return f.interstitialSingleTimeInterval; }, 120, 90, 90},
        {"main_menu_interstitial", [](const F& f) { return f.mainMenuInterstitial; }, 1, false, 0},
        {"rate_screen_show_after_minutes", [](const F& f) { return f.rateScreenShowAfterMinutes; },
         -1, 2147483648LL, -2147483648.0},
    };
    return keys;
}

class RemoteConfigTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
    LocalHttpServer server;
    // Null until Start has run. The object belongs to the engine, so the fixture does not delete
    // it.
    FirebaseController* remote = nullptr;

    // The route and the address must be in place before the controller exists, since it begins the
    // fetch without being asked.
    void ServeAndStart(LocalHttpServer::Response response) {
        server.Route("/remote-config.json", std::move(response));
        Config::Set("remote_config.url", server.Url("/remote-config.json"));
        Start();
    }
    void Start() {
        remote =
            &engine::GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
    }
    void WaitForLog(const std::string& text) {
        // The answer comes over a real connection, so the number of frames it takes is not fixed
        // and frames run until the line appears.
        EXPECT_TRUE(StepUntil(h, [&] { return h.LogContains(text); })) << text;
        h.Step(2); // the activation that follows
    }
    // Reads through remote, so Start must have been called.
    void ExpectBuiltIns() {
        for (const Key& k : Keys())
            EXPECT_EQ(k.read(*remote), k.builtIn) << k.key;
    }
};

TEST_F(RemoteConfigTest, EveryKeyComesFromTheServerOnceActivated) {
    nlohmann::json document;
    for (const Key& k : Keys())
        document[k.key] = k.served;
    ServeAndStart({200, document.dump()});
    ExpectBuiltIns(); // until the fetch is done
    WaitForLog("Remote data loaded and ready, last fetch time: ");
    for (const Key& k : Keys())
        EXPECT_EQ(k.read(*remote), k.got) << k.key;
    // The number of remote fields must match the table, so a field added to the controller without
    // a row in Keys fails here.
    EXPECT_EQ(remote->RemoteFields().size(), Keys().size());
    EXPECT_EQ(remote->dependencyStatus, RemoteConfig::DependencyStatus::Available);
    EXPECT_EQ(h.log().front(), "Fetching data...");
    EXPECT_TRUE(h.LogContains("Fetch completed successfully!"));
}

TEST_F(RemoteConfigTest, KeysTheServerLacksKeepTheirBuiltInValues) {
    // Shows a second accepted shape: the keys may sit inside "entries" with their values as
    // strings, whereas the test above sends a flat object. The text "15" is read as the number 15.
    ServeAndStart({200, R"({"entries": {"special_offer_chukonu_bow_time": "15"}})"});
    WaitForLog("Remote data loaded and ready");
    EXPECT_EQ(remote->GetSpecialOfferChukonuBowTime(), 15);
    for (const Key& k : Keys()) {
        if (std::string_view(k.key) != "special_offer_chukonu_bow_time") {
            EXPECT_EQ(k.read(*remote), k.builtIn) << k.key;
        }
    }
    EXPECT_TRUE(remote->GetBannerAdValue());
    EXPECT_TRUE(remote->GetInterstitialAdValue());
}

TEST(RemoteConfigFailureTest, FailuresKeepTheBuiltInValuesAndAreLogged) {
    // status is the start of the log line that ends the wait. timeoutSeconds stays at "10" unless
    // a row gives its own.
    struct Case {
        const char* name;
        LocalHttpServer::Response response;
        const char* status;
        const char* timeoutSeconds = "10";
    };
    // The text opens a string and does not close it, so the part that has arrived is not valid
    // JSON either.
    LocalHttpServer::Response endless{200, R"({"k": ")" + std::string(60000, 'v')};
    endless.endless = true;
    // The throttled answer, 429, is the one with a status line of its own. The body that is too
    // large is well-formed JSON with a value of 2^20 characters, so its size alone makes the fetch
    // fail. The silent server takes 1.5 s, longer than the one second to which the setting of 0 is
    // raised.
    const Case cases[] = {
        {"server error", {500, "oops"}, "Fetch failed for unknown reason"},
        {"not JSON", {200, "<html>"}, "Fetch failed for unknown reason"},
        {"throttled", {429, "slow down"}, "Fetch throttled until "},
        {"endless answer", endless, "Fetch failed for unknown reason"},
        {"larger than the limit",
         {200, R"({"k": ")" + std::string(1 << 20, 'v') + R"("})"},
         "Fetch failed for unknown reason"},
        // A time-out of 0 is taken as the least, one second, not as none.
        {"silent past the time-out",
         {200, "{}", "application/json", std::chrono::milliseconds(1500)},
         "Fetch failed for unknown reason",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case gives a new log, so a line from an earlier case cannot end the
        // wait too soon.
        Harness fresh{Harness::EngineOnly()};
        LocalHttpServer local;
        local.Route("/rc", c.response);
        Config::Set("remote_config.url", local.Url("/rc"));
        Config::Set("remote_config.timeout_seconds", c.timeoutSeconds);
        auto& f =
            engine::GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
        EXPECT_TRUE(StepUntil(fresh, [&] { return fresh.LogContains(c.status); }));
        EXPECT_TRUE(fresh.LogContains("Fetch encountered an error."));
        for (const Key& k : Keys())
            EXPECT_EQ(k.read(f), k.builtIn) << k.key;
    }
}

TEST_F(RemoteConfigTest, NoAddressMeansNoFetchAndTheStatusIsLogged) {
    // Called without ServeAndStart, so no address has been put into Config.
    Start();
    h.Step(3);
    // The status is an optional that stays empty until the check has finished, so it must have a
    // value before it is dereferenced below.
    ASSERT_TRUE(StepUntil(h, [&] { return remote->dependencyStatus.has_value(); }));
    EXPECT_EQ(*remote->dependencyStatus, RemoteConfig::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(h.LogContains(
        "Could not resolve all remote configuration dependencies: UnavailableMissing"));
    EXPECT_FALSE(h.LogContains("Fetching data..."));
    ExpectBuiltIns();
}

TEST_F(RemoteConfigTest, TheControllerSurvivesSceneLoadsFromItsFirstFrame) {
    Start();
    h.Step();
    // The scene number -1 is how the test sees that the object is tied to no scene any more,
    // already after one frame.
    EXPECT_EQ(remote->gameObject().scene(), -1);
}

TEST(RemoteConfigValueTest, NotificationDaysOutsideOneToFourAreMinusOne) {
    Harness h{Harness::EngineOnly()};
    auto& f = engine::GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
    // Only 1 to 4 have a key behind them. Other numbers give -1, which cannot be mistaken for one
    // of the built-in day counts.
    for (int n : {-1, 0, 5})
        EXPECT_EQ(f.GetLocalNotifAfterDaysValue(n), -1) << n;
}

TEST(RemoteConfigClientTest, ALaterFetchCancelsTheEarlierOne) {
    Harness h{Harness::EngineOnly()};
    LocalHttpServer server;
    server.Route("/rc", {200, R"({"k": 7})"});
    Config::Set("remote_config.url", server.Url("/rc"));
    RemoteConfig& client = RemoteConfig::Get();
    std::vector<RemoteConfig::TaskStatus> outcomes;
    client.Fetch(std::chrono::seconds(0), [&](auto s) { outcomes.push_back(s); });
    client.Fetch(std::chrono::seconds(0), [&](auto s) { outcomes.push_back(s); });
    // Both callbacks write to the same local list, so the test waits until both fetches have
    // reported. Which one reports first is left open, and the counts below only ask for one
    // cancelled and one completed.
    ASSERT_TRUE(StepUntil(h, [&] { return outcomes.size() == 2; }));
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), RemoteConfig::TaskStatus::Canceled), 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), RemoteConfig::TaskStatus::Completed), 1);
    EXPECT_EQ(client.GetValue("k").source,
              RemoteConfig::ValueSource::Static); // fetched, not active
    bool activated = false;
    client.Activate([&](bool any) { activated = any; });
    // The result of the activation arrives through the callback, so a frame has to run before
    // activated and the new value are read.
    h.Step();
    EXPECT_TRUE(activated);
    EXPECT_EQ(client.GetValue("k").LongValue(), 7);
    EXPECT_EQ(client.GetValue("k").source, RemoteConfig::ValueSource::Remote);
}

} // namespace
