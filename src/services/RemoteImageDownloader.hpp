#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/render/PngFile.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Downloads the full campaign map pictures that are not yet in the data folder as soon as
// the internet is reachable, a few at a time. A failed picture waits longer after each
// failure; an answer over the size limits or that is no picture also pauses every download
// for a while, as the server then misbehaves. A picture lands under its name only when the
// whole answer decodes as a picture within the limits. Kept alive from its first frame.
class RemoteImageDownloader : public SingletonBehaviour<RemoteImageDownloader> {
  public:
    static constexpr int kImageCount = 108;
    // quillfang.ini: the folder of the pictures on the content server; none when empty.
    static constexpr std::string_view kUrlSetting = "images.url";
    // SettingsStore: "SavedImage" + file name = 1 once that picture is downloaded.
    static constexpr std::string_view kSavedImageKey = "SavedImage";
    static constexpr double kTimeoutSeconds = 20.0;
    // The largest map picture taken: a page is drawn 1144 x 1080, so four times the pixels
    // and more.
    static constexpr engine::PngFile::Size kMaxPicture{4096, 4096};
    static constexpr std::size_t kMaxPictureBytes = 4 << 20;
    static constexpr int kMaxDownloads = 4;
    // A picture's wait after its first failure, doubled after each further one, up to the
    // longest; in game seconds.
    static constexpr float kRetrySeconds = 5.0f;
    static constexpr float kLongestRetrySeconds = 300.0f;
    // The pause of all downloads after an answer over the limits or no picture, doubled
    // while such answers go on, up to the longest.
    static constexpr float kPauseSeconds = 30.0f;
    static constexpr float kLongestPauseSeconds = 600.0f;

    // The picture names; LoadTexture refers to them by index, so the order is fixed.
    static const std::array<std::string, kImageCount>& imagesToDownload();
    // The name at index, or empty for an index outside the table.
    static std::string GetFileName(int index);
    // Where a downloaded picture lives: the data folder + name.
    static std::filesystem::path LocalFile(std::string_view name);
    // A picture counts as present only when its file is laid out as a whole PNG within
    // kMaxPicture (PngFile::CheckLayout).
    static bool IsPicturePresent(const std::filesystem::path& file);

    // A kept picture that no longer decodes: its file is removed and it is fetched again.
    void FetchAgain(int index);
    // Body bytes written to the data folder in this run.
    std::size_t bytesWritten() const { return bytesWritten_; }
    int running() const { return running_; }

    std::string ImageURL;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine GetImageList();
    engine::Routine DownloadFile(int index);
    // The next picture whose wait is over, or -1.
    int TakeReady();
    void Queue(int index);

    struct Wanted {
        int index;
        float notBefore;
    };
    std::vector<Wanted> queue_;
    std::array<int, kImageCount> failures_{};
    std::array<bool, kImageCount> inFlight_{};
    int troubles_ = 0;
    float pausedUntil_ = 0.0f;
    int running_ = 0;
    std::size_t bytesWritten_ = 0;
};
