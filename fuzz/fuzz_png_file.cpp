// The PNG reader of downloaded and kept pictures: the header, the whole-file check and the
// layout check of a kept file.
#include "FuzzLog.hpp"

#include "platform/render/PngFile.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
std::filesystem::path Scratch() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("fuzz_png_file_" + std::to_string(getpid()) + ".png");
    return file;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr engine::PngFile::Size kMax{1024, 1024};
    engine::PngFile::ReadHeader(bytes);
    const bool whole = engine::PngFile::Check(bytes, kMax).empty();
    std::ofstream(Scratch(), std::ios::binary | std::ios::trunc) << bytes;
    const bool laidOut = engine::PngFile::CheckLayout(Scratch(), kMax).empty();
    // Whatever decodes whole is laid out whole.
    if (whole && !laidOut) __builtin_trap();
    return 0;
}
