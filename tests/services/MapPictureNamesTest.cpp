/*
 * Holds the downloader's picture names against a fixed table, index by index. The index is what
 * ties a picture to its place on a map, so a name that moves or changes spelling would fetch or
 * show the wrong file. The table gives each island 36 entries, with its five page backgrounds
 * first: Island2 starts at 36 and Island3 at 72. The order within an island follows no single
 * formula, as index 13 falls between two levels, and the spelling varies too ("Bg72", "Bg_72",
 * "BG"), so the names are written out in full.
 */
#include "services/RemoteImageDownloader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

// Every picture name by its index, as the content server and LoadTexture know them.
constexpr std::array<std::string_view, RemoteImageDownloader::kImageCount> kNames{
    "Island1_Pg1_bg72.png",     "Island1_Pg2_bg72.png",     "Island1_Pg3_bg72.png",
    "Island1_Pg4_bg72.png",     "Island1_Pg5_bg72.png",     "Island1_Pg1_lvl1_72.png",
    "Island1_Pg1_lvl2_72.png",  "Island1_Pg1_lvl3_72.png",  "Island1_Pg1_lvl4_72.png",
    "Island1_Pg1_lvl5_72.png",  "Island1_Pg1_lvl6_72.png",  "Island1_Pg2_lvl7_72.png",
    "Island1_Pg2_lvl8_72.png",  "Island1_Pg2_kumes_72.png", "Island1_Pg2_lvl9_72.png",
    "Island1_Pg2_lvl10_72.png", "Island1_Pg2_lvl11_72.png", "Island1_Pg2_lvl12_72.png",
    "Island1_Pg3_lvl13_72.png", "Island1_Pg3_lvl14_72.png", "Island1_Pg3_lvl15_72.png",
    "Island1_Pg3_lvl16_72.png", "Island1_Pg3_lvl17_72.png", "Island1_Pg3_lvl18_72.png",
    "Island1_Pg4_lvl19_72.png", "Island1_Pg4_lvl20_72.png", "Island1_Pg4_lvl21_72.png",
    "Island1_Pg4_lvl22_72.png", "Island1_Pg4_lvl23_72.png", "Island1_Pg4_lvl24_72.png",
    "Island1_Pg5_lvl25_72.png", "Island1_Pg5_lvl26_72.png", "Island1_Pg5_lvl27_72.png",
    "Island1_Pg5_lvl28_72.png", "Island1_Pg5_lvl29_72.png", "Island1_Pg5_lvl30_72.png",
    "Island2_Pg1_Bg72.png",     "Island2_Pg2_Bg72.png",     "Island2_Pg3_Bg72.png",
    "Island2_Pg4_Bg_72.png",    "Island2_Pg5_Bg_72.png",    "Island2_Pg1_lvl1_72.png",
    "Island2_Pg1_lvl2_72.png",  "Island2_Pg1_lvl3_72.png",  "Island2_Pg1_lvl4_72.png",
    "Island2_Pg1_lvl5_72.png",  "Island2_Pg1_lvl6_72.png",  "Island2_Pg2_lvl1_72.png",
    "Island2_Pg2_lvl2_72.png",  "Island2_Pg2_lvl3_72.png",  "Island2_Pg2_lvl4_72.png",
    "Island2_Pg2_lvl5_72.png",  "Island2_Pg2_lvl6_72.png",  "Island2_Pg3_lvl1_72.png",
    "Island2_Pg3_lvl2_72.png",  "Island2_Pg3_lvl3_72.png",  "Island2_Pg3_lvl4_72.png",
    "Island2_Pg3_lvl5_72.png",  "Island2_Pg3_lvl6_72.png",  "Island2_Pg4_lvl1_72.png",
    "Island2_Pg4_lvl2_72.png",  "Island2_Pg4_lvl3_72.png",  "Island2_Pg4_lvl4_72.png",
    "Island2_Pg4_lvl5_72.png",  "Island2_Pg4_lvl6_72.png",  "Island2_Pg5_lvl1_72.png",
    "Island2_Pg5_lvl2_72.png",  "Island2_Pg5_lvl3_72.png",  "Island2_Pg5_lvl4_72.png",
    "Island2_Pg5_lvl5_72.png",  "Island2_Pg5_lvl6_72.png",  "Island2_Pg5_lvl6_yukselti_72.png",
    "Island3_Pg1_BG.png",       "Island3_Pg2_BG.png",       "Island3_Pg3_BG.png",
    "Island3_Pg4_BG.png",       "Island3_Pg5_BG.png",       "Island3_Pg1_lvl_1.png",
    "Island3_Pg1_lvl_2.png",    "Island3_Pg1_lvl_3.png",    "Island3_Pg1_lvl_4.png",
    "Island3_Pg1_lvl_5.png",    "Island3_Pg1_lvl_6.png",    "Island3_Pg2_lvl_1.png",
    "Island3_Pg2_lvl_2.png",    "Island3_Pg2_lvl_3.png",    "Island3_Pg2_lvl_4.png",
    "Island3_Pg2_lvl_5.png",    "Island3_Pg2_lvl_6.png",    "Island3_Pg3_lvl_1.png",
    "Island3_Pg3_lvl_2.png",    "Island3_Pg3_lvl_3.png",    "Island3_Pg3_lvl_4.png",
    "Island3_Pg3_lvl_5.png",    "Island3_Pg3_lvl_6.png",    "Island3_Pg4_lvl_1.png",
    "Island3_Pg4_lvl_2.png",    "Island3_Pg4_lvl_3.png",    "Island3_Pg4_lvl_4.png",
    "Island3_Pg4_lvl_5.png",    "Island3_Pg4_lvl_6.png",    "Island3_Pg5_lvl_1.png",
    "Island3_Pg5_lvl_2.png",    "Island3_Pg5_lvl_3.png",    "Island3_Pg5_lvl_4.png",
    "Island3_Pg5_lvl_5.png",    "Island3_Pg5_lvl_6.png",    "Island3_Pg5_onTaraftakiler2_72.png",
};

TEST(MapPictureNames, EveryIndexNamesItsPicture) {
    const auto& names = RemoteImageDownloader::imagesToDownload();
    // The table's size is kImageCount as well. Too many names would not compile, and too few would
    // leave empty ones at the end, which fail here against any real name. A picture added to the
    // downloader therefore needs its name in the table at the same index.
    for (int i = 0; i < RemoteImageDownloader::kImageCount; ++i) {
        // The list and the accessor are both checked, as callers may use either and the two must
        // agree. EXPECT lets the loop go on after a mismatch, and the index printed with each one
        // shows whether a single name is wrong or all names after some point have shifted.
        EXPECT_EQ(names[static_cast<size_t>(i)], kNames[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(RemoteImageDownloader::GetFileName(i), kNames[static_cast<size_t>(i)]) << i;
    }
}

} // namespace
