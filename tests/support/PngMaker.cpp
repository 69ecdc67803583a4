/*
 * Builds a PNG in memory: the signature, then one IHDR, IDAT and IEND chunk. MakePng feeds zlib a
 * single reused row at a time and leaves the chunk framing to PutChunk.
 */
#include "support/PngMaker.hpp"

#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace testing_support {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers type and data together.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out,
                 static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

} // namespace

std::string MakePng(int width, int height, bool noise, int dataRows) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, not interlaced

    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    // A row is one filter byte plus four bytes per pixel, 9 for a width of 2. Byte 0 stays 0 (no
    // filter), so the fills start at 1.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4 + 1, 0);
    if (!noise)
        for (size_t i = 1; i < row.size(); ++i)
            row[i] = 128;
    std::mt19937 random(11);
    std::string data;
    unsigned char out[1 << 16];
    const auto pump = [&](int flush) {
        // A full buffer may mean more output is waiting, so deflate runs again until it leaves
        // room.
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            data.append(reinterpret_cast<char*>(out), sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    // The header keeps the full height: with height 100 and dataRows 10 it announces 100 rows over
    // data for 10.
    const int rows = dataRows >= 0 ? dataRows : height;
    for (int y = 0; y < rows; ++y) {
        if (noise)
            for (size_t i = 1; i < row.size(); ++i)
                row[i] = static_cast<unsigned char>(random());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    pump(Z_FINISH);
    deflateEnd(&stream);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", "");
    return png;
}

} // namespace testing_support
