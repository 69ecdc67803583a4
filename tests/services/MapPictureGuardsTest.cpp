/*
 * Drives the map picture downloader against a local server that answers with oversized, endless,
 * damaged, mistyped, missing or late pictures. The tests watch the files in the data directory,
 * the server's hit counts, the log and the sprites on the map pages. Routes and damaged files are
 * put in place before the menu or map that makes the downloader look at them is opened. Picture
 * indexes count from 0 and map pages from 1, so page 1 of map A shows picture 0.
 */
#include "menus/CampaignFixture.hpp"

#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "services/RemoteImageDownloader.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngMaker.hpp"

#include <filesystem>
#include <fstream>
#include <thread>

using engine::Config;
using testing_support::LocalHttpServer;
using testing_support::MakePng;
namespace fs = std::filesystem;

namespace {

using Downloader = RemoteImageDownloader;

// The peak resident memory of this process so far, in kB.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The value follows the label as a number and a unit; stol skips the leading blanks and stops
    // at the unit. The peak never falls, so tests compare two readings rather than trust one.
    // Without this line the result is -1.
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

// The campaign maps with the content server on 127.0.0.1; failed pictures are logged as
// errors, which these tests expect.
class MapPictureGuardsTest : public menus_test::CampaignFixture {
  protected:
    LocalHttpServer server;
    const std::string picture = MakePng(40, 30, true);

    void TearDown() override {}
    void Configure() override {
        CampaignFixture::Configure();
        Config::Set(Downloader::kUrlSetting, server.Url("/maps/"));
    }
    static std::string Path(int index) { return "/maps/" + Downloader::GetFileName(index); }
    void Serve(int index, LocalHttpServer::Response response) {
        server.Route(Path(index), std::move(response));
    }
    // Tests call Serve afterwards to change the answer for a single picture, so the order of the
    // two matters.
    void ServeAll(const std::string& body) {
        for (int i = 0; i < Downloader::kImageCount; ++i)
            Serve(i, {.body = body, .contentType = "image/png"});
    }
    fs::path File(int index) const { return h.dataDir() / Downloader::GetFileName(index); }
    int Hits(int index) const { return server.hits(Path(index)); }
    bool Present(int index) const { return Downloader::IsPicturePresent(File(index)); }
    // `from` is included and `to` is not.
    bool AwaitPresent(int from, int to) {
        return WaitFor([&] {
            for (int i = from; i < to; ++i)
                if (!Present(i)) return false;
            return true;
        });
    }
    // Game seconds with transfers going on: a frame a millisecond, as a busy machine might.
    void RunPaced(double seconds) {
        // The loop ends by the game's clock, while the sleep gives the server and the transfers
        // real time between frames.
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const engine::Image* ImageAt(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        return go ? go->GetComponent<engine::Image>() : nullptr;
    }
    std::string PageSprite(int page) const {
        const engine::Image* image =
            ImageAt(std::string(kContent) + "MapPage" + std::to_string(page));
        // A missing page or sprite gives a name that no picture has, so a comparison fails with a
        // readable value instead of a crash.
        return image && image->sprite ? image->sprite->name() : "<none>";
    }
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(MapPictureGuardsTest, AHugePictureIsRefusedByItsHeaderAndMemoryStaysLow) {
    const std::string huge = MakePng(16000, 16000);
    // The file must be under the byte limit; otherwise its size in bytes, not its width and
    // height, could be what gets it refused.
    ASSERT_LT(huge.size(), Downloader::kMaxPictureBytes);
    ServeAll(picture);
    // Picture 0 stays missing in this first round, so it is still to be fetched when the huge one
    // takes its place.
    Serve(0, {.status = 404, .body = "not found"});
    Open("CampaignMapA");
    ASSERT_TRUE(AwaitPresent(1, Downloader::kImageCount));
    Reopen("CampaignMapA");
    h.Step(5);
    // Read after an ordinary run and after the huge file was built, so neither counts as growth
    // below.
    const long usual = PeakKb();

    // Page 1 now comes huge from the server, and page 2 was kept huge from an earlier run.
    Serve(0, {.body = huge, .contentType = "image/png"});
    Write(File(1), huge);
    const int asked = Hits(0);
    Reopen("CampaignMapA");
    // Decoding 16000 x 16000 pixels at four bytes each would take 1,024,000,000 bytes, about ten
    // times the 100 MB of growth allowed here.
    EXPECT_LT(PeakKb() - usual, 100 * 1024);
    EXPECT_EQ(PageSprite(1), "campaign/map_a_1");
    EXPECT_EQ(PageSprite(2), "campaign/map_a_2");
    // Waits for a new request for the huge picture and for a good copy of the kept one; the paced
    // second after it lets the huge transfer end.
    ASSERT_TRUE(WaitFor([&] { return Hits(0) > asked && Present(1); }));
    RunPaced(1.0);
    Reopen("CampaignMapA");
    h.Step(5);

    EXPECT_LT(PeakKb() - usual, 100 * 1024);
    EXPECT_TRUE(h.LogContains("larger than 4096 x 4096 with " + Downloader::GetFileName(0)));
    EXPECT_EQ(PageSprite(1), "campaign/map_a_1");
    EXPECT_EQ(PageSprite(2), Downloader::GetFileName(1));
    // One request for the first copy and one to replace the huge file written over it.
    EXPECT_EQ(Hits(1), 2);
    EXPECT_FALSE(fs::exists(File(0)));
}

TEST_F(MapPictureGuardsTest, EndlessBodiesWriteLittleAndStopAtTheCap) {
    LocalHttpServer::Response endless{.body = std::string(64 << 10, 'x'), .endless = true};
    for (int i = 0; i < Downloader::kImageCount; ++i)
        Serve(i, endless);
    OpenMenu();
    RunPaced(60.0);
    const Downloader* downloader = Downloader::instance();
    ASSERT_TRUE(downloader);
    int requests = 0;
    for (int i = 0; i < Downloader::kImageCount; ++i)
        requests += Hits(i);
    // With no request at all, the limits below would hold without testing anything.
    EXPECT_GE(requests, 1);
    EXPECT_LT(downloader->bytesWritten(), std::size_t{100} << 20);
    // The cap holds for each request, so retries may add to the total but no single body may pass
    // it.
    EXPECT_LE(downloader->bytesWritten(),
              static_cast<std::size_t>(requests) * Downloader::kMaxPictureBytes);
    // No body ever ended, so no file may have been given its final name.
    for (const auto& entry : fs::directory_iterator(h.dataDir()))
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

TEST_F(MapPictureGuardsTest, AKeptPictureThatNoLongerDecodesIsFetchedAgain) {
    ServeAll(picture);
    // One cut short in an earlier run: fetched again at start-up.
    Write(File(5), picture.substr(0, picture.size() / 2));
    Open("CampaignMapA");
    ASSERT_TRUE(AwaitPresent(0, Downloader::kImageCount));
    // The cut file costs one request, the same as a picture that was never there.
    EXPECT_EQ(Hits(5), 1);
    EXPECT_EQ(Hits(0), 1);

    // One damaged while the game runs: the map keeps its built-in page and fetches it again.
    Reopen("CampaignMapA");
    EXPECT_EQ(PageSprite(1), Downloader::GetFileName(0));
    // A PNG ends with a 12-byte IEND chunk, so losing 5 bytes damages just the end of the file and
    // leaves the pixel data whole. Even this must count as damaged.
    Write(File(0), picture.substr(0, picture.size() - 5));
    Reopen("CampaignMapA");
    EXPECT_EQ(PageSprite(1), "campaign/map_a_1");
    ASSERT_TRUE(WaitFor([&] { return Present(0); }));
    EXPECT_EQ(Hits(0), 2);
    Reopen("CampaignMapA");
    EXPECT_EQ(PageSprite(1), Downloader::GetFileName(0));
}

TEST_F(MapPictureGuardsTest, AWebPageAnsweredAsAPictureIsNotKept) {
    ServeAll(picture);
    Serve(3, {.body = "<!DOCTYPE html><html>Sign in first</html>", .contentType = "text/html"});
    OpenMenu();
    // The log line shows that the answer was received and refused; only then does the absence of
    // both files mean anything.
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("with " + Downloader::GetFileName(3)); }));
    EXPECT_FALSE(fs::exists(File(3)));
    EXPECT_FALSE(fs::exists(File(3).string() + ".part"));
    Serve(3, {.body = picture, .contentType = "image/png"});
    ASSERT_TRUE(AwaitPresent(0, Downloader::kImageCount));
}

TEST_F(MapPictureGuardsTest, AFewDownloadAtATimeAndAFailingOneWaitsLongerEachTime) {
    for (int i = 0; i < Downloader::kImageCount; ++i)
        Serve(i,
              {.body = picture, .contentType = "image/png", .delay = std::chrono::milliseconds(2)});
    Serve(7, {.status = 404, .body = "not found"});
    OpenMenu();
    const Downloader* downloader = Downloader::instance();
    ASSERT_TRUE(downloader);
    int most = 0;
    std::vector<double> tries;
    const double end = engine::Time::timeAsDouble() + 40.0;
    while (engine::Time::timeAsDouble() < end) {
        most = std::max(most, downloader->running());
        // A rise in the hit count marks a new try, stamped with game time, to within about a
        // frame.
        if (Hits(7) > static_cast<int>(tries.size())) tries.push_back(engine::Time::timeAsDouble());
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LE(most, Downloader::kMaxDownloads);
    // At least two at once, or the upper limit would also pass for downloads made one after
    // another.
    EXPECT_GE(most, 2);
    ASSERT_EQ(tries.size(), 4u);
    for (size_t i = 1; i < tries.size(); ++i) {
        // The wait doubles after each failure: the gaps are 1, 2 and 4 times kRetrySeconds, as 1
        // << (i - 1) gives for i from 1 to 3. The three seconds on top allow for the time a
        // request takes.
        const double wanted = Downloader::kRetrySeconds * static_cast<double>(1 << (i - 1));
        EXPECT_GE(tries[i] - tries[i - 1], wanted) << i;
        EXPECT_LT(tries[i] - tries[i - 1], wanted + 3.0) << i;
    }
    for (int i = 0; i < Downloader::kImageCount; ++i)
        EXPECT_EQ(Present(i), i != 7) << i;
}

TEST_F(MapPictureGuardsTest, ADownloadThatDoesNotEndIsGivenUpAfterTwentySeconds) {
    ServeAll(picture);
    // Longer than the limit under test, so the answer cannot arrive before the download is given
    // up.
    Serve(0, {.body = picture, .contentType = "image/png", .delay = std::chrono::seconds(22)});
    OpenMenu();
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("with " + Downloader::GetFileName(0)); }));
    const auto waited = std::chrono::steady_clock::now() - sent;
    // Changed as soon as the failure is logged, so the next try succeeds and the last check can
    // pass.
    Serve(0, {.body = picture, .contentType = "image/png"});
    // Real time, measured from after the menu opened. The request may have started slightly
    // earlier, so the bound is 19 seconds and not 20.
    EXPECT_GT(waited, std::chrono::seconds(19));
    EXPECT_TRUE(h.LogContains("timed out"));
    EXPECT_FALSE(fs::exists(File(0)));
    EXPECT_TRUE(AwaitPresent(0, Downloader::kImageCount));
}

} // namespace
