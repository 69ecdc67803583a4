#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/sdk/RemoteConfig.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

// The remote switches and durations, with their built-in defaults, and the analytics helpers.
// Once per run it fetches the remote values and, after they are activated, copies them into
// the fields; the fields are written on the main thread only. Kept alive from its first frame.
class FirebaseController : public SingletonBehaviour<FirebaseController> {
  public:
    bool bannerAd = true;
    bool interstitialAd = true;
    int rateScreenShow1AfterLevel = 2;
    int rateScreenShow2AfterLevel = 11;
    int rateScreenShow3AfterLevel = 16;
    int specialOfferLovelyBowTime = 20; // seconds, as every offer time below
    int specialOfferCompoundBowTime = 20;
    int specialOfferIndianBowTime = 20;
    int specialOfferSorcererBowTime = 20;
    int specialOfferVelvaroBowTime = 20;
    int specialOfferChukonuBowTime = 10;
    int specialOfferFlamingArrowTime = 20;
    int specialOfferPiercingArrowTime = 20;
    int specialOfferIceShieldTime = 20;
    int specialOfferFireShieldTime = 20;
    bool multiInputFieldShow = false;
    int localNotif1AfterDays = 2;
    int localNotif2AfterDays = 3;
    int localNotif3AfterDays = 7;
    int localNotif4AfterDays = 15;
    int interstitialCampaignLevelCnt = 3;
    float interstitialSingleTimeInterval = 120.0f;
    bool mainMenuInterstitial = true;
    int rateScreenShowAfterMinutes = -1;

    // Empty until the client's dependency check has answered.
    std::optional<engine::RemoteConfig::DependencyStatus> dependencyStatus;

    // A remote key and the field it fills: booleans as booleans, integers narrowed from 64
    // to 32 bits (keeping the low bits), the float read as an integer.
    struct RemoteField {
        std::string_view key;
        std::variant<bool FirebaseController::*, int FirebaseController::*,
                     float FirebaseController::*>
            field;
    };
    // All remote keys, in the order they are copied.
    static std::span<const RemoteField> RemoteFields();

    bool GetBannerAdValue() const { return bannerAd; }
    bool GetInterstitialAdValue() const { return interstitialAd; }
    int GetRateScreenShow1Level() const { return rateScreenShow1AfterLevel; }
    int GetRateScreenShow2Level() const { return rateScreenShow2AfterLevel; }
    int GetRateScreenShow3Level() const { return rateScreenShow3AfterLevel; }
    int GetSpecialOfferLovelyBowTime() const { return specialOfferLovelyBowTime; }
    int GetSpecialOfferCompoundBowTime() const { return specialOfferCompoundBowTime; }
    int GetSpecialOfferIndianBowTime() const { return specialOfferIndianBowTime; }
    int GetSpecialOfferSorcererBowTime() const { return specialOfferSorcererBowTime; }
    int GetSpecialOfferVelvaroBowTime() const { return specialOfferVelvaroBowTime; }
    int GetSpecialOfferChukonuBowTime() const { return specialOfferChukonuBowTime; }
    int GetSpecialOfferFlamingArrowTime() const { return specialOfferFlamingArrowTime; }
    int GetSpecialOfferPiercingArrowTime() const { return specialOfferPiercingArrowTime; }
    int GetSpecialOfferIceShieldTime() const { return specialOfferIceShieldTime; }
    int GetSpecialOfferFireShieldTime() const { return specialOfferFireShieldTime; }
    bool GetMultiInputFieldShowValue() const { return multiInputFieldShow; }
    // Days of notification n (1 to 4); -1 for any other n.
    int GetLocalNotifAfterDaysValue(int n) const;

    // Analytics, sent at once (no instance needed).
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameter, int value);
    // The predefined events, with the item (or map) as parameter and the amount as value.
    static void LogSpendVirtualCurrency(std::string_view item, int amount);
    static void LogEarnVirtualCurrency(std::string_view item, int amount);
    static void LogLevelUp(std::string_view map, int level);

  protected:
    void Start() override;

  private:
    void OnDependencies(engine::RemoteConfig::DependencyStatus status);
    void FetchDataAsync();
    void FetchComplete(engine::RemoteConfig::TaskStatus status);
    void CopyRemoteValues();
};
