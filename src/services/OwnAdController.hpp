#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/render/Sprite.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The promotion of another of the maker's apps: reads the promotion file once per run from
// the start-up scene on and, for a new promotion number, downloads the app's picture for the
// main menu's popup. Kept alive from its first frame.
class OwnAdController : public SingletonBehaviour<OwnAdController> {
  public:
    // quillfang.ini: the promotion server's folder; no promotion when empty.
    static constexpr std::string_view kServerSetting = "promo.url";
    // quillfang.ini: the store page the download button opens, before "?id=".
    static constexpr std::string_view kStoreSetting = "promo.store_url";
    static constexpr std::string_view kDefaultStore = "https://quillfang.com/store/details";
    // Plain store: the promotion number last shown.
    static constexpr std::string_view kPromoteNumberKey = "promoteNumber";
    // SettingsStore: 1 when this run's promotion number was already shown, else 0.
    static constexpr std::string_view kOwnAdInstalledKey = "OwnAdInstalled";
    static constexpr double kHeadTimeoutSeconds = 1.2;
    static constexpr std::size_t kMaxFileBytes = 4 << 10;
    static constexpr std::size_t kMaxPictureBytes = 2 << 20;
    // The popup shows the picture 1100 x 700: a larger one is refused.
    static constexpr engine::PngFile::Size kMaxPicture{2048, 2048};
    // The promotion file's and the picture's requests.
    static constexpr double kRequestTimeoutSeconds = 20.0;
    static constexpr std::size_t kMaxStoreIdLength = 150;

    // The promotion file: the promotion number (when line 1 is one) and the store id of
    // line 2; lines split on CR or LF, empty ones dropped.
    struct PromotionFile {
        int lineCount = 0;
        std::optional<int> number;
        std::string storeId;
    };
    static PromotionFile ParsePromotionFile(std::string_view text);
    // A store id as apps carry it: two or more dot-separated names of letters, digits and
    // underscores, each starting with a letter.
    static bool IsAppId(std::string_view id);
    // Every byte but letters, digits and "-._~" as %XX.
    static std::string PercentEncode(std::string_view text);

    std::string serverURL;
    std::string gameFilename = "quillfang_en.txt";

    const std::string& PromoteAppBundleID() const { return promoteAppBundleID; }
    const std::shared_ptr<const engine::Sprite>& Texture() const { return texture; }
    bool IsAdLoaded() const { return isAdLoaded; }
    bool IsPromoteNumberDifferent() const { return isPromoteNumberDifferent; }
    bool IsAdShown() const { return isAdShown; }
    // This run's check has ended: the file was read or failed, and so did any picture.
    bool IsChecked() const { return checked; }

    // The store page of the promoted app; empty when there is none.
    std::string StoreLink() const;
    // The popup was shown: the promotion number now counts as seen.
    void MarkShown();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CheckPromotion();
    engine::Routine ReadGameFile();
    engine::Routine LoadImageIntoTexture();
    bool CheckPromoteNumber(int number);

    std::string promoteAppBundleID;
    std::shared_ptr<const engine::Sprite> texture;
    bool isAdLoaded = false;
    bool isPromoteNumberDifferent = false;
    bool isAdShown = false;
    bool checked = false;
    std::optional<int> readNumber;
};
