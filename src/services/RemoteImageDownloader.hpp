#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Routine.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// Downloads the full campaign map pictures that are not yet in the data folder, all at once
// as soon as the internet is reachable, retrying a failed one every few seconds. Kept alive
// from its first frame. A picture lands under its name only after a complete 2xx answer.
class RemoteImageDownloader : public SingletonBehaviour<RemoteImageDownloader> {
  public:
    static constexpr int kImageCount = 108;
    // quillfang.ini: the folder of the pictures on the content server; none when empty.
    static constexpr std::string_view kUrlSetting = "images.url";
    // SettingsStore: "SavedImage" + file name = 1 once that picture is downloaded.
    static constexpr std::string_view kSavedImageKey = "SavedImage";
    static constexpr double kTimeoutSeconds = 20.0;
    static constexpr float kRetrySeconds = 5.0f;

    // The picture names; LoadTexture refers to them by index, so the order is fixed.
    static const std::array<std::string, kImageCount>& imagesToDownload();
    // The name at index, or empty for an index outside the table.
    static std::string GetFileName(int index);
    // Where a downloaded picture lives: the data folder + name.
    static std::filesystem::path LocalFile(std::string_view name);
    // A picture counts as present only when its file starts with the PNG signature.
    static bool IsPicturePresent(const std::filesystem::path& file);

    std::string ImageURL;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine GetImageList();
    engine::Routine DownloadFile(int index);
};
