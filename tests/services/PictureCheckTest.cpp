/*
 * Feeds generated PNG bytes to the three checks of engine::PngFile and compares what they return.
 * ReadHeader yields a size or nothing, while Check and CheckLayout return an empty string for a
 * pass and a reason for a refusal. Check gets the bytes in memory, CheckLayout a path, so the last
 * test writes its variants into a temporary folder first. The damaged inputs are cut, altered or
 * extended copies of pictures.
 */
#include "platform/render/PngFile.hpp"
#include "platform/render/Texture2D.hpp"
#include "support/Harness.hpp"
#include "support/PngMaker.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using engine::PngFile::Size;
using testing_support::MakePng;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr Size kRoomy{4096, 4096};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the bytes are on file before the next
// call reads them. Opening truncates, so a shorter variant leaves no tail of a longer one.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The picture written as the game writes pictures, through the image library.
std::string LibraryPng(const TempDir& dir, int width, int height) {
    const fs::path file = dir.path() / "library.png";
    // Four bytes per pixel: 37 x 23 takes 3404.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7);
    engine::Texture2D(width, height, std::move(pixels)).WritePng(file);
    return ReadAll(file);
}

TEST(PictureCheck, TheHeaderGivesTheSizeBeforeAnyDecode) {
    const std::string huge = MakePng(16000, 16000);
    ASSERT_LT(huge.size(), 2u << 20); // a small file of a billion bytes of pixels
    // 33 bytes are the 8-byte PNG signature plus the 25-byte IHDR chunk. One byte less, as in the
    // 32-byte case below, must give no size.
    const auto size = engine::PngFile::ReadHeader(std::string_view(huge).substr(0, 33));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 16000);
    EXPECT_EQ(size->height, 16000);
    EXPECT_EQ(engine::PngFile::Check(huge, kRoomy),
              "a picture of 16000 x 16000 pixels is larger than 4096 x 4096");

    std::string zeroWide = MakePng(3, 2);
    // The width is the four bytes at offset 16, after the signature, the chunk length and the
    // chunk type.
    zeroWide.replace(16, 4, std::string(4, '\0'));
    for (const std::string& bad :
         {std::string("<html>not found</html>"), huge.substr(0, 32), zeroWide, std::string()})
        EXPECT_FALSE(engine::PngFile::ReadHeader(bad)) << bad.size();
}

TEST(PictureCheck, OnlyAWholePictureWithinItsLimitsPasses) {
    TempDir dir;
    const std::string library = LibraryPng(dir, 37, 23);
    const std::string grey = MakePng(300, 200);
    const std::string noisy = MakePng(64, 64, true);
    EXPECT_EQ(engine::PngFile::Check(library, {37, 23}), "");
    EXPECT_EQ(engine::PngFile::Check(grey, kRoomy), "");
    EXPECT_EQ(engine::PngFile::Check(noisy, kRoomy), "");
    // The limits are inclusive: 37 x 23 passed at exactly {37, 23}, and one pixel less on either
    // side refuses it.
    EXPECT_NE(engine::PngFile::Check(library, {36, 23}), "");
    EXPECT_NE(engine::PngFile::Check(library, {37, 22}), "");

    std::string flipped = noisy;
    // Flips one bit and keeps the length, so only a look at the contents can tell this copy from
    // the good one.
    flipped[flipped.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"cut in the data", noisy.substr(0, noisy.size() / 2)},
        {"cut before IEND", noisy.substr(0, noisy.size() - 12)},
        {"cut in IEND", noisy.substr(0, noisy.size() - 3)},
        {"a byte changed", flipped},
        {"data for fewer rows", MakePng(64, 64, true, 63)},
        {"no data", MakePng(64, 64, false, 0)},
        {"more after IEND", noisy + "trailing"},
        {"a web page", "<!DOCTYPE html><html><body>Sign in to the network</body></html>"},
        {"the header alone", noisy.substr(0, 33)},
        {"empty", ""},
    };
    for (const Case& c : cases)
        EXPECT_NE(engine::PngFile::Check(c.bytes, kRoomy), "") << c.what;
}

TEST(PictureCheck, TheLayoutCheckFindsACutOrGrownFileWithoutReadingItsData) {
    TempDir dir;
    const std::string picture = MakePng(120, 80, true);
    const fs::path file = dir.path() / "kept.png";
    WriteAll(file, picture);
    EXPECT_EQ(engine::PngFile::CheckLayout(file, kRoomy), "");
    // Sides are limited one by one: 120 x 80 has fewer pixels than 100 x 100 but is too wide.
    EXPECT_NE(engine::PngFile::CheckLayout(file, {100, 100}), "");
    for (const std::string& bad :
         {picture.substr(0, picture.size() - 1), picture.substr(0, 1000), picture + "x",
          std::string("not a picture at all, but long enough for a header")}) {
        WriteAll(file, bad);
        EXPECT_NE(engine::PngFile::CheckLayout(file, kRoomy), "") << bad.size();
    }
    EXPECT_NE(engine::PngFile::CheckLayout(dir.path() / "missing.png", kRoomy), "");
}

} // namespace
