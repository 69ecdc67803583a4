/*
 * Keeps a local copy of every map picture by downloading those that are absent or malformed.
 * GetImageList queues them by index and then stays in a per-frame loop that starts downloads while
 * slots are free. DownloadFile releases its slot and puts a failed index back in the queue with a
 * later due time, so that loop also serves retries and FetchAgain. With an empty ImageURL the loop
 * does not start.
 */
#include "services/RemoteImageDownloader.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/WebRequest.hpp"

#include <algorithm>
#include <system_error>

namespace {

// Island 1 numbers its towns through all pages, with the hen-house drawing after town 8;
// islands 2 and 3 start again on every page.
std::array<std::string, RemoteImageDownloader::kImageCount> MakeNames() {
    // The position in this array is the picture's index, which scene data refers to, so a name
    // inserted in the middle shifts all later ones. Each island adds 5 backgrounds, 30 towns and 1
    // extra, 108 names in all, and kImageCount has to match.
    std::array<std::string, RemoteImageDownloader::kImageCount> names;
    size_t i = 0;
    const auto page = [](int p) { return std::to_string(p); };
    for (int p = 1; p <= 5; ++p)
        names[i++] = "Island1_Pg" + page(p) + "_bg72.png";
    for (int town = 1; town <= 30; ++town) {
        // Six towns to a page: town 6 gives 5 / 6 + 1 = 1, town 7 gives 2. Town 8 lands at index
        // 12, the extra drawing at 13 and town 9 at 14.
        const int p = (town - 1) / 6 + 1;
        names[i++] = "Island1_Pg" + page(p) + "_lvl" + std::to_string(town) + "_72.png";
        if (town == 8) names[i++] = "Island1_Pg2_kumes_72.png";
    }
    for (int p = 1; p <= 5; ++p)
        names[i++] = "Island2_Pg" + page(p) + (p <= 3 ? "_Bg72.png" : "_Bg_72.png");
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 6; ++l)
            names[i++] = "Island2_Pg" + page(p) + "_lvl" + std::to_string(l) + "_72.png";
    names[i++] = "Island2_Pg5_lvl6_yukselti_72.png";
    for (int p = 1; p <= 5; ++p)
        names[i++] = "Island3_Pg" + page(p) + "_BG.png";
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 6; ++l)
            names[i++] = "Island3_Pg" + page(p) + "_lvl_" + std::to_string(l) + ".png";
    names[i++] = "Island3_Pg5_onTaraftakiler2_72.png";
    return names;
}

} // namespace

const std::array<std::string, RemoteImageDownloader::kImageCount>&
RemoteImageDownloader::imagesToDownload() {
    static const auto names = MakeNames();
    return names;
}

std::string RemoteImageDownloader::GetFileName(int index) {
    if (index < 0 || index >= kImageCount) return {};
    return imagesToDownload()[static_cast<size_t>(index)];
}

std::filesystem::path RemoteImageDownloader::LocalFile(std::string_view name) {
    return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

bool RemoteImageDownloader::IsPicturePresent(const std::filesystem::path& file) {
    // An empty result means no complaint. A file that passes here but later fails to decode in
    // LoadTexture comes back through FetchAgain.
    return engine::PngFile::CheckLayout(file, kMaxPicture).empty();
}

void RemoteImageDownloader::Awake() {
    if (!ClaimInstance()) return;
    ImageURL = engine::Config::Get(kUrlSetting, "");
}

void RemoteImageDownloader::Start() {
    StartCoroutine(GetImageList());
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteImageDownloader::FetchAgain(int index) {
    const std::string name = GetFileName(index);
    if (name.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(LocalFile(name), ignored);
    Queue(index);
}

void RemoteImageDownloader::Queue(int index) {
    // Keeps an index from being both queued and in flight, or queued twice, so two downloads never
    // write the same file. The index must be in range; both callers see to that.
    if (inFlight_[static_cast<size_t>(index)]) return;
    for (const Wanted& wanted : queue_)
        if (wanted.index == index) return;
    queue_.push_back({index, engine::Time::time()});
}

int RemoteImageDownloader::TakeReady() {
    const float now = engine::Time::time();
    if (now < pausedUntil_) return -1;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        // Entries not yet due are passed over, not waited for, so one picture's long retry delay
        // doesn't hold up those behind it.
        if (it->notBefore > now) continue;
        const int index = it->index;
        queue_.erase(it);
        return index;
    }
    return -1;
}

engine::Routine RemoteImageDownloader::GetImageList() {
    if (ImageURL.empty()) co_return;
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame{};
    for (int index = 0; index < kImageCount; ++index)
        if (!IsPicturePresent(LocalFile(GetFileName(index)))) Queue(index);
    for (;;) {
        while (running_ < kMaxDownloads) {
            const int index = TakeReady();
            if (index < 0) break;
            // The slot and the flag are taken before the coroutine starts, since DownloadFile
            // gives both back when its request ends.
            ++running_;
            inFlight_[static_cast<size_t>(index)] = true;
            StartCoroutine(DownloadFile(index));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine RemoteImageDownloader::DownloadFile(int index) {
    const std::string name = GetFileName(index);
    const std::filesystem::path file = LocalFile(name);
    const float started = engine::Time::time();
    auto request = engine::WebRequest::Download(ImageURL + name, file);
    request->SetTimeout(kTimeoutSeconds);
    request->SetMaxBytes(kMaxPictureBytes);
    request->SetCheck([](const std::filesystem::path& part) {
        return engine::PngFile::CheckFile(part, kMaxPicture);
    });
    request->Send();
    co_await request->Wait();
    // Released on success and failure alike. Nothing is awaited from here to the end, so no other
    // routine can queue this index before the retry below does.
    --running_;
    inFlight_[static_cast<size_t>(index)] = false;
    bytesWritten_ += request->bytesWritten();
    auto& failures = failures_[static_cast<size_t>(index)];
    const float now = engine::Time::time();
    if (request->succeeded()) {
        failures = 0;
        troubles_ = 0;
        SettingsStore::SetInt(std::string(kSavedImageKey) + name, 1);
        engine::Debug::Log(std::to_string(now - started) +
                           " File successfully downloaded and saved to " + file.string());
        co_return;
    }
    engine::Debug::LogError(request->error() + " with " + name);
    // The first wait doubles with each further failure up to the longest: times 1 gives first, 2
    // gives twice that, 3 four times. The loop ends once the limit is reached, so a high count
    // can't run the value up.
    const auto doubled = [](float first, int times, float longest) {
        float wait = first;
        for (int i = 1; i < times && wait < longest; ++i)
            wait *= 2.0f;
        return std::min(wait, longest);
    };
    ++failures;
    // An oversized or rejected answer holds back new downloads of all pictures, while other
    // failures delay just their own. troubles_ is shared, so such answers for different pictures
    // lengthen the pause until one download succeeds.
    if (request->tooLarge() || request->result() == engine::WebRequest::Result::Rejected) {
        ++troubles_;
        pausedUntil_ = now + doubled(kPauseSeconds, troubles_, kLongestPauseSeconds);
    }
    // Pushed directly because Queue would make it due at once.
    queue_.push_back({index, now + doubled(kRetrySeconds, failures, kLongestRetrySeconds)});
}
