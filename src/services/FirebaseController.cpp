/*
 * Pulls remote settings into the controller's fields and forwards analytics events. Start asks the
 * remote configuration client to check its dependencies; if they are available, the fields'
 * current values become the client's defaults and a fetch begins. A fetch that was neither
 * cancelled nor faulted is activated, and the activation callback copies the values into the
 * fields. Until that copy the getters return the built-in values, so an early reader gets those.
 * One table of keys and member pointers drives both the defaults and the copy, so the two cannot
 * cover different settings.
 */
#include "services/FirebaseController.hpp"

#include "core/StoredTime.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Analytics.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>

using engine::RemoteConfig;

namespace {

using F = FirebaseController;
// The type of each member pointer later selects the boolean, integer or float conversion. The size
// is written out, so a new entry needs a higher count as well: one entry too many does not
// compile, while a count set too high leaves trailing entries with an empty key and a null member
// pointer.
const std::array<F::RemoteField, 24> kRemoteFields = {{
    {"banner_ad_android", &F::bannerAd},
    {"interstitial_ad_android", &F::interstitialAd},
    {"rate_screen_show_1_level", &F::rateScreenShow1AfterLevel},
    {"rate_screen_show_2_level", &F::rateScreenShow2AfterLevel},
    {"rate_screen_show_3_level", &F::rateScreenShow3AfterLevel},
    {"special_offer_lovely_bow_time", &F::specialOfferLovelyBowTime},
    {"special_offer_compound_bow_time", &F::specialOfferCompoundBowTime},
    {"special_offer_indian_bow_time", &F::specialOfferIndianBowTime},
    {"special_offer_sorcerer_bow_time", &F::specialOfferSorcererBowTime},
    {"special_offer_velvaro_bow_time", &F::specialOfferVelvaroBowTime},
    {"special_offer_chukonu_bow_time", &F::specialOfferChukonuBowTime},
    {"special_offer_flaming_arrow_time", &F::specialOfferFlamingArrowTime},
    {"special_offer_piercing_arrow_time", &F::specialOfferPiercingArrowTime},
    {"special_offer_ice_shield_time", &F::specialOfferIceShieldTime},
    {"special_offer_fire_shield_time", &F::specialOfferFireShieldTime},
    {"multi_input_field_show", &F::multiInputFieldShow},
    {"local_notification_1_after_days", &F::localNotif1AfterDays},
    {"local_notification_2_after_days", &F::localNotif2AfterDays},
    {"local_notification_3_after_days", &F::localNotif3AfterDays},
    {"local_notification_4_after_days", &F::localNotif4AfterDays},
    {"Interstitial_Campaign_Level_Count_android", &F::interstitialCampaignLevelCnt},
    {"Interstitial_Single_Time_Interval_android", &F::interstitialSingleTimeInterval},
    {"main_menu_interstitial", &F::mainMenuInterstitial},
    {"rate_screen_show_after_minutes", &F::rateScreenShowAfterMinutes},
}};

// Local wall-clock text, "2024-01-01 10:00:00".
std::string TimeText(std::chrono::system_clock::time_point instant) {
    const std::tm t = StoredTime::ToCalendar(StoredTime::ToLocalTime(instant));
    char text[64];
    // std::tm counts years from 1900 and months from 0, so January 2024 arrives as year 124 and
    // month 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

// The span points into the constant table above, which lives until the program ends, so a caller
// may keep it.
std::span<const FirebaseController::RemoteField> FirebaseController::RemoteFields() {
    return kRemoteFields;
}

int FirebaseController::GetLocalNotifAfterDaysValue(int n) const {
    switch (n) {
    case 1:
        return localNotif1AfterDays;
    case 2:
        return localNotif2AfterDays;
    case 3:
        return localNotif3AfterDays;
    case 4:
        return localNotif4AfterDays;
    default:
        return -1;
    }
}

void FirebaseController::Start() {
    RemoteConfig& client = RemoteConfig::Get();
    client.SetLogLevel(RemoteConfig::LogLevel::Info);
    // The answer can come after this object is gone, so the callback holds a Ref and tests it
    // before the call instead of using a bare this.
    client.CheckDependencies([self = engine::Ref<FirebaseController>(this)](auto status) {
        if (self) self->OnDependencies(status);
    });
    engine::DontDestroyOnLoad(gameObject());
}

void FirebaseController::OnDependencies(RemoteConfig::DependencyStatus status) {
    dependencyStatus = status;
    // Any other status ends the chain here: no defaults are set, nothing is fetched, and the
    // fields keep their built-in values.
    if (status != RemoteConfig::DependencyStatus::Available) {
        engine::Debug::LogError("Could not resolve all remote configuration dependencies: " +
                                std::string(RemoteConfig::DependencyStatusName(status)));
        return;
    }
    // The built-in values are the client's defaults, so a key the server lacks keeps them.
    std::map<std::string, std::string, std::less<>> defaults;
    for (const RemoteField& f : kRemoteFields)
        defaults.emplace(f.key, std::visit(
                                    [this](auto member) {
                                        // The defaults are read from the live fields, so they must
                                        // be taken before CopyRemoteValues overwrites them.
                                        // Because value is const, its type is const bool for a
                                        // switch; a comparison with plain bool would not match,
                                        // and true would be sent as "1". Numbers lose their
                                        // fraction, so 120.0f becomes "120".
                                        const auto value = this->*member;
                                        if constexpr (std::is_same_v<decltype(value), const bool>)
                                            return std::string(value ? "true" : "false");
                                        else
                                            return std::to_string(static_cast<long long>(value));
                                    },
                                    f.field));
    RemoteConfig::Get().SetDefaults(std::move(defaults));
    FetchDataAsync();
}

void FirebaseController::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    RemoteConfig::Get().Fetch(std::chrono::seconds(0),
                              [self = engine::Ref<FirebaseController>(this)](auto status) {
                                  if (self) self->FetchComplete(status);
                              });
}

// The task status alone decides whether the values are activated; the client's fetch info further
// down is only logged. That log does not wait for the activation callback, so "loaded and ready"
// can appear before the fields have changed.
void FirebaseController::FetchComplete(RemoteConfig::TaskStatus status) {
    using Task = RemoteConfig::TaskStatus;
    RemoteConfig& client = RemoteConfig::Get();
    if (status == Task::Canceled) {
        engine::Debug::Log("Fetch canceled.");
    } else if (status == Task::Faulted) {
        engine::Debug::Log("Fetch encountered an error.");
    } else {
        engine::Debug::Log("Fetch completed successfully!");
        // Copy only once the fetched values are in force.
        client.Activate([self = engine::Ref<FirebaseController>(this)](bool) {
            // The activation's result is ignored: the copy runs whether it is true or false.
            if (self) self->CopyRemoteValues();
        });
    }
    const RemoteConfig::Info& info = client.info();
    switch (info.lastFetchStatus) {
    case RemoteConfig::LastFetchStatus::Success:
        engine::Debug::Log("Remote data loaded and ready, last fetch time: " +
                           TimeText(info.fetchTime));
        break;
    case RemoteConfig::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Throttled)
            engine::Debug::Log("Fetch throttled until " + TimeText(info.throttledEndTime));
        else
            engine::Debug::Log("Fetch failed for unknown reason");
        break;
    case RemoteConfig::LastFetchStatus::Pending:
        engine::Debug::Log("Latest Fetch call still pending.");
        break;
    }
}

void FirebaseController::CopyRemoteValues() {
    const RemoteConfig& client = RemoteConfig::Get();
    for (const RemoteField& f : kRemoteFields) {
        const RemoteConfig::Value value = client.GetValue(f.key);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(this->*member)>;
                // Applying a member pointer to this gives an lvalue, so decltype yields a
                // reference, which has to be stripped before the comparison with bool can match.
                // All other fields pass through 32 bits first: 120 reaches the float field as
                // 120.0, and 4294967297 (2^32 + 1) would be stored as 1.
                if constexpr (std::is_same_v<Field, bool>)
                    this->*member = value.BooleanValue();
                else
                    this->*member =
                        static_cast<Field>(static_cast<std::int32_t>(value.LongValue()));
            },
            f.field);
    }
}

void FirebaseController::LogEvent(std::string_view name) {
    engine::Analytics::LogEvent(name);
}

void FirebaseController::LogEvent(std::string_view name, std::string_view parameter, int value) {
    engine::Analytics::LogEvent(name, parameter, value);
}

// The item is passed as the parameter and not as part of the event name: item "bow" with amount 50
// sends the spend event with parameter bow and value 50.
void FirebaseController::LogSpendVirtualCurrency(std::string_view item, int amount) {
    engine::Analytics::LogEvent(engine::Analytics::kEventSpendVirtualCurrency, item, amount);
}

void FirebaseController::LogEarnVirtualCurrency(std::string_view item, int amount) {
    engine::Analytics::LogEvent(engine::Analytics::kEventEarnVirtualCurrency, item, amount);
}

void FirebaseController::LogLevelUp(std::string_view map, int level) {
    engine::Analytics::LogEvent(engine::Analytics::kEventLevelUp, map, level);
}
