#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// PNG pictures as they come from outside: the size is read from the header before anything
// is decoded, and a whole file can be checked to decode without holding its pixels.
namespace PngFile {

// Pixels wide and high.
struct Size {
    int width = 0;
    int height = 0;
};

// The size in the header: the signature, then an IHDR chunk of sound fields (size at least
// 1 x 1, a colour type with one of its bit depths, known compression, filter and interlace).
// The first 33 bytes are enough; nullopt when they are not such a header.
std::optional<Size> ReadHeader(std::string_view bytes);
std::optional<Size> ReadFileHeader(const std::filesystem::path& file);

// Empty when bytes are a whole PNG of at most max pixels each way: every chunk's checksum
// holds, the palette comes where the colour type needs it, the image data inflates to exactly
// the rows the header announces (each with a known filter), and IEND ends the file.
// Otherwise what is wrong. Holds only a small window of the data, never the pixels.
std::string Check(std::string_view bytes, Size max);
std::string CheckFile(const std::filesystem::path& file, Size max);

// The cheap form for a file kept earlier: the header within max, then chunk after chunk by
// their lengths alone up to IEND at the file's very end. A cut or grown file fails it.
std::string CheckLayout(const std::filesystem::path& file, Size max);

} // namespace PngFile
} // namespace engine
