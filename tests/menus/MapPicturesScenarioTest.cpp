/*
 * Checks how map pictures are fetched and how the campaign maps use them. The download tests start
 * the main menu with a local content server and compare the requests per picture with the files
 * that end up in the data directory. The map tests put files into that directory themselves, open
 * a map and look at which sprite an image received. The two halves meet in the file names: a
 * picture is saved and later looked up under the same name, so the name table must not change on
 * one side alone.
 */
#include "menus/CampaignFixture.hpp"

#include "platform/ui/Image.hpp"
#include "services/LoadTexture.hpp"
#include "services/RemoteImageDownloader.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngMaker.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

using engine::Config;
using testing_support::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

using Downloader = RemoteImageDownloader;

// The temporary stream closes at the end of the statement, so the bytes are on disk when the
// function returns. Binary mode keeps picture bytes from being altered as line ends.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(MapPictureNames, TheTableKeepsItsOrderAndSpellings) {
    // The spellings follow no single pattern (Bg72, Bg_72 and BG all occur), so the names cannot
    // be built from page and level. The order is irregular too: index 39 is a background of page
    // 4, while 47 is a level of page 2.
    const std::pair<int, const char*> cases[] = {
        {0, "Island1_Pg1_bg72.png"},      {10, "Island1_Pg1_lvl6_72.png"},
        {12, "Island1_Pg2_lvl8_72.png"},  {13, "Island1_Pg2_kumes_72.png"},
        {14, "Island1_Pg2_lvl9_72.png"},  {17, "Island1_Pg2_lvl12_72.png"},
        {35, "Island1_Pg5_lvl30_72.png"}, {36, "Island2_Pg1_Bg72.png"},
        {39, "Island2_Pg4_Bg_72.png"},    {47, "Island2_Pg2_lvl1_72.png"},
        {70, "Island2_Pg5_lvl6_72.png"},  {71, "Island2_Pg5_lvl6_yukselti_72.png"},
        {72, "Island3_Pg1_BG.png"},       {77, "Island3_Pg1_lvl_1.png"},
        {106, "Island3_Pg5_lvl_6.png"},   {107, "Island3_Pg5_onTaraftakiler2_72.png"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(Downloader::GetFileName(index), name) << index;
    const auto& all = Downloader::imagesToDownload();
    // The set drops duplicates, so 108 also proves that no two pictures share a file.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 108u);
    // -1 and 108 are the nearest indexes outside 0 to 107 and probe both ends of the range check.
    EXPECT_EQ(Downloader::GetFileName(-1), "");
    EXPECT_EQ(Downloader::GetFileName(108), "");
}

// The game started with the content server on 127.0.0.1.
class MapDownloadTest : public menus_test::MenuFixture {
  protected:
    LocalHttpServer server;
    const std::string png = testing_support::MakePng(3, 2);

    // Opens nothing, because the downloads start with the menu and a test must set up its routes
    // first.
    void SetUp() override {}
    // Failed downloads are expected in some tests and must not be counted as errors.
    void TearDown() override { EXPECT_EQ(h.errorCount(), 0); }
    void Configure() override {
        MenuFixture::Configure();
        Config::Set(Downloader::kUrlSetting, server.Url("/maps/"));
    }
    void ServeAll() {
        for (const std::string& name : Downloader::imagesToDownload())
            server.Route("/maps/" + name, {.body = png, .contentType = "image/png"});
    }
    // The place where the downloader is expected to leave the picture: the data directory itself,
    // with no subfolder.
    fs::path File(int index) const { return h.dataDir() / Downloader::GetFileName(index); }
    int Hits(int index) const { return server.hits("/maps/" + Downloader::GetFileName(index)); }
    // All pictures at once queue up at the one-connection server: allow them time.
    bool AwaitAll() {
        return testing_support::StepUntil(
            h, [&] { return AllPresent(); }, std::chrono::seconds(60));
    }
    // The failed downloads of a picture logged so far.
    int Failures(const std::string& name) const {
        // Relies on failure lines ending in " with " and the file name, as in "HTTP 404 with"
        // followed by the name.
        return static_cast<int>(
            std::count_if(h.log().begin(), h.log().end(),
                          [&](const auto& line) { return line.ends_with(" with " + name); }));
    }
    bool AllPresent() const {
        // Existence is not enough for this check: an HTML page saved under a picture's name counts
        // as missing.
        for (int i = 0; i < Downloader::kImageCount; ++i)
            if (!Downloader::IsPicturePresent(File(i))) return false;
        return true;
    }
};

TEST_F(MapDownloadTest, AFreshInstallFetchesEveryPictureOnceAndALaterRunOnlyWhatIsMissing) {
    ServeAll();
    OpenMenu();
    ASSERT_TRUE(AwaitAll());
    for (int i = 0; i < Downloader::kImageCount; ++i) {
        EXPECT_EQ(Hits(i), 1) << i;
        EXPECT_EQ(SettingsStore::GetInt("SavedImage" + Downloader::GetFileName(i)), 1) << i;
    }
    EXPECT_TRUE(h.LogContains(" File successfully downloaded and saved to " + File(0).string()));

    // One file is deleted and one is spoiled, while their SavedImage values were set to 1 by the
    // first run. Both are fetched again, so the file on disk decides and not the stored value.
    fs::remove(File(40));
    WriteFile(File(41), "<html>not a picture</html>");
    RestartGame();
    ASSERT_TRUE(AwaitAll());
    // AwaitAll returns as soon as the files are there; a few more frames let a needless extra
    // request show in the counts.
    h.Step(5);
    for (int i = 0; i < Downloader::kImageCount; ++i)
        EXPECT_EQ(Hits(i), i == 40 || i == 41 ? 2 : 1) << i;
}

TEST_F(MapDownloadTest, AFailingPictureIsRetriedEveryFiveSecondsAndLeavesNoFile) {
    // Only picture 6 is served whole; the rest are missing, picture 8 is cut short.
    const std::string missing = Downloader::GetFileName(7);
    server.Route("/maps/" + Downloader::GetFileName(6), {.body = png, .contentType = "image/png"});
    server.Route("/maps/" + Downloader::GetFileName(8),
                 {.body = png, .contentType = "image/png", .cutAfterBytes = 10});
    OpenMenu();
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("HTTP 404 with " + missing); }));
    // Timed from the first 404: at 4.5 seconds there is still one request, and at 5.5 the retry
    // due after five seconds has been made.
    h.RunFor(4.5);
    EXPECT_EQ(Hits(7), 1);
    h.RunFor(1.0);
    // The second tries of both have ended (the server counts a request before it answers).
    const std::string cut = Downloader::GetFileName(8);
    // Picture 8 may have been tried more often, as the test does not wait for its first failure;
    // hence the looser comparison.
    ASSERT_TRUE(WaitFor([&] { return Failures(missing) == 2 && Failures(cut) >= 2; }));
    EXPECT_EQ(Hits(7), 2);
    EXPECT_FALSE(fs::exists(File(7)));
    // A failed download must leave nothing under the temporary name either.
    EXPECT_FALSE(fs::exists(File(7).string() + ".part"));
    EXPECT_FALSE(fs::exists(File(8)));
    // The failures of its neighbours do not keep picture 6 from being saved.
    EXPECT_TRUE(Downloader::IsPicturePresent(File(6)));
}

TEST_F(MapDownloadTest, NothingIsRequestedWhileTheInternetIsUnreachable) {
    ServeAll();
    // The steps are written out in place of OpenMenu so that the internet setting can be changed
    // between Configure and the start of the game.
    Configure();
    Config::Set("device.internet", "none");
    Prepare();
    h.Start("MainMenu");
    Config::Set("device.internet", "none");
    h.RunFor(2.0);
    int requested = 0;
    for (int i = 0; i < Downloader::kImageCount; ++i)
        requested += Hits(i);
    EXPECT_EQ(requested, 0);
    // Reachable again: the downloads begin, the first picture first.
    Config::Set("device.internet", "lan");
    ASSERT_TRUE(WaitFor([&] { return Hits(0) == 1; }));
}

// Campaign maps opened over a data directory that the test fills beforehand.
class MapPictureTest : public menus_test::CampaignFixture {
  protected:
    // Gives null both for a missing object and for an object without an image.
    engine::Image* ImageAt(const std::string& path) const {
        engine::GameObject* go = h.Find(path);
        return go ? go->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(MapPictureTest, DownloadedPicturesReplaceTheBuiltInOnesAndBadOnesKeepThem) {
    // The files must be there before Open, since the map picks its pictures when it loads. The
    // sizes differ (3x2, 4x4, 5x7), so a sprite's size tells which file it came from.
    WriteFile(h.dataDir() / "Island1_Pg1_bg72.png", testing_support::MakePng(3, 2));
    WriteFile(h.dataDir() / "Island1_Pg2_kumes_72.png", testing_support::MakePng(4, 4));
    WriteFile(h.dataDir() / "Island1_Pg1_lvl2_72.png", testing_support::MakePng(5, 7));
    std::string broken = testing_support::MakePng(3, 2);
    // 20 bytes hold the 8-byte PNG signature, the 8 bytes that open the header chunk and the
    // 4-byte width. The file looks like a PNG at its start but cannot be decoded.
    broken.resize(20);
    WriteFile(h.dataDir() / "Island1_Pg2_bg72.png", broken);
    Open("CampaignMapA");

    const std::string pages = std::string(kContent) + "MapPage";
    const engine::Image* first = ImageAt(pages + "1");
    ASSERT_TRUE(first && first->sprite);
    EXPECT_EQ(first->sprite->file(), h.dataDir() / "Island1_Pg1_bg72.png");
    EXPECT_EQ(first->sprite->size(), (engine::Vector2{3.0f, 2.0f}));
    const engine::Image* second = ImageAt(pages + "2");
    ASSERT_TRUE(second && second->sprite);
    // The built-in picture stays in both cases: page 2 has a broken file, page 3 has none and logs
    // that.
    EXPECT_EQ(second->sprite->name(), "campaign/map_a_2");
    EXPECT_EQ(ImageAt(pages + "3")->sprite->name(), "campaign/map_a_3");
    EXPECT_TRUE(
        h.LogContains("File not exist:  " + (h.dataDir() / "Island1_Pg3_bg72.png").string()));

    const engine::Image* drawing = ImageAt(pages + "2/Drawing");
    ASSERT_TRUE(drawing && drawing->sprite);
    EXPECT_TRUE(drawing->enabled());
    // Town 2 takes the 5x7 picture of level 2, while town 3, with no file of its own, keeps the
    // common built-in one.
    EXPECT_EQ(ImageAt(Town(2))->sprite->size(), (engine::Vector2{5.0f, 7.0f}));
    EXPECT_EQ(ImageAt(Town(3))->sprite->name(), "campaign/town");
    EXPECT_EQ(ImageAt(Town(9))->gameObject().GetComponent<LoadTexture>()->filePath,
              h.dataDir() / "Island1_Pg2_lvl9_72.png");
}

TEST_F(MapPictureTest, ADrawingWithNoBuiltInFormStaysHiddenUntilDownloaded) {
    Open("CampaignMapC");
    const engine::Image* drawing = ImageAt(std::string(kContent) + "MapPage5/Drawing");
    ASSERT_TRUE(drawing);
    // The object exists but its image is switched off, so the page shows no empty frame where the
    // drawing belongs.
    EXPECT_FALSE(drawing->enabled());
    EXPECT_EQ(ImageAt(Town(31))->gameObject().GetComponent<LoadTexture>()->filePath,
              h.dataDir() / "Island3_Pg1_lvl_1.png");
    // Town numbers run on across the maps, with six towns to a page. Town 60 is 29 places after
    // town 31: 29 / 6 = 4 gives page 5, and the remainder 5 gives level 6.
    EXPECT_EQ(ImageAt(Town(60))->gameObject().GetComponent<LoadTexture>()->filePath,
              h.dataDir() / "Island3_Pg5_lvl_6.png");
}

} // namespace
