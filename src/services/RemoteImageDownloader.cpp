/*
 * Fills the data folder with the map pictures named in a fixed table. GetImageList waits for a
 * connection, then starts one DownloadFile coroutine for each table entry whose local file lacks a
 * PNG signature, so the downloads run side by side. Each coroutine works from its table index
 * alone and repeats until its own picture has arrived. ImageURL must be set in Awake before Start
 * launches the list.
 */
#include "services/RemoteImageDownloader.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/WebRequest.hpp"

#include <fstream>

namespace {

// Island 1 numbers its towns through all pages, with the hen-house drawing after town 8;
// islands 2 and 3 start again on every page.
std::array<std::string, RemoteImageDownloader::kImageCount> MakeNames() {
    // The blocks must add up to kImageCount, as i is not checked: 36 names for island 1 (indices 0
    // to 35), 36 for island 2 (36 to 71) and 36 for island 3 (72 to 107).
    std::array<std::string, RemoteImageDownloader::kImageCount> names;
    size_t i = 0;
    const auto page = [](int p) { return std::to_string(p); };
    for (int p = 1; p <= 5; ++p)
        names[i++] = "Island1_Pg" + page(p) + "_bg72.png";
    for (int town = 1; town <= 30; ++town) {
        // Six towns to a page: town 6 gives 5 / 6 + 1 = 1 and town 7 gives 6 / 6 + 1 = 2.
        const int p = (town - 1) / 6 + 1;
        names[i++] = "Island1_Pg" + page(p) + "_lvl" + std::to_string(town) + "_72.png";
        // This extra name takes index 13, so town 8 sits at 12 and town 9 at 14.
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
    // Built once, on the first call; later calls return the same array, so references to it stay
    // valid.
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
    static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // Binary mode keeps the CR, LF and 0x1A bytes of the signature from being translated on
    // platforms that do so. A missing file or one under 8 bytes fails the read and counts as
    // absent.
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    return in.read(head, sizeof head) && std::equal(head, head + 8, kSignature);
}

void RemoteImageDownloader::Awake() {
    if (!ClaimInstance()) return;
    ImageURL = engine::Config::Get(kUrlSetting, "");
}

void RemoteImageDownloader::Start() {
    StartCoroutine(GetImageList());
    engine::DontDestroyOnLoad(gameObject());
}

engine::Routine RemoteImageDownloader::GetImageList() {
    if (ImageURL.empty()) co_return;
    // Checks again every frame instead of blocking, so the splash keeps running while offline.
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame{};
    for (int index = 0; index < kImageCount; ++index)
        if (!IsPicturePresent(LocalFile(GetFileName(index)))) StartCoroutine(DownloadFile(index));
}

engine::Routine RemoteImageDownloader::DownloadFile(int index) {
    const std::string name = GetFileName(index);
    const std::filesystem::path file = LocalFile(name);
    // There is no limit on attempts: every failure logs, waits kRetrySeconds and builds a fresh
    // request.
    for (;;) {
        const float started = engine::Time::time();
        auto request = engine::WebRequest::Download(ImageURL + name, file);
        request->SetTimeout(kTimeoutSeconds);
        request->Send();
        co_await request->Wait();
        if (request->succeeded()) {
            // The flag is only written here; GetImageList decides by the file itself.
            SettingsStore::SetInt(std::string(kSavedImageKey) + name, 1);
            engine::Debug::Log(std::to_string(engine::Time::time() - started) +
                               " File successfully downloaded and saved to " + file.string());
            co_return;
        }
        engine::Debug::LogError(request->error() + " with " + name);
        co_await engine::WaitForSeconds{kRetrySeconds};
    }
}
