/*
 * Judges PNG data without keeping a decoded picture. ParseHeader turns the first 33 bytes into a
 * Header, from which both the size readers and the checks start. CheckStream then walks the chunks
 * and feeds image data to an Inflater, whose output goes to Rows to be counted against the rows
 * the header promises. CheckLayout takes a shorter path, hopping from chunk to chunk by length.
 * The checks answer with a failure text, and an empty string means success.
 */
#include "platform/render/PngFile.hpp"

#include <zlib.h>

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine::PngFile {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kHeaderBytes = 33; // signature, IHDR length, type, 13 fields, checksum
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Sizes both the file reads and the inflate output buffer, so memory use does not grow with the
// picture.
constexpr std::size_t kPiece = 64 << 10;

std::uint32_t BigEndian(const unsigned char* p) {
    // Each byte is widened before the shift, since a byte of 128 or more moved left by 24 would
    // not fit a signed int. The bytes 0, 0, 1, 44 give 256 + 44 = 300.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct Header {
    Size size;
    int bitsPerPixel = 0;
    int colourType = 0;
    bool interlaced = false;
};

// Bits of one sample for each colour type's allowed depths; 0 where the pair is not allowed.
int Channels(int colourType, int depth) {
    const auto allowed = [depth](std::initializer_list<int> depths) {
        for (const int d : depths)
            if (d == depth) return true;
        return false;
    };
    // The result is the number of samples per pixel, which ParseHeader multiplies by the depth:
    // colour type 6 at depth 8 gives 4 * 8 = 32 bits per pixel. Type 3 has one sample because its
    // pixels are palette indices.
    switch (colourType) {
    case 0:
        return allowed({1, 2, 4, 8, 16}) ? 1 : 0;
    case 2:
        return allowed({8, 16}) ? 3 : 0;
    case 3:
        return allowed({1, 2, 4, 8}) ? 1 : 0;
    case 4:
        return allowed({8, 16}) ? 2 : 0;
    case 6:
        return allowed({8, 16}) ? 4 : 0;
    default:
        return 0;
    }
}

std::optional<Header> ParseHeader(std::string_view bytes) {
    // The size test has to come first: the fixed offsets below read as far as byte 28.
    if (bytes.size() < kHeaderBytes || bytes.substr(0, 8) != kSignature) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 8;
    if (BigEndian(p) != 13 || std::string_view(bytes.data() + 12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = BigEndian(p + 8);
    const std::uint32_t height = BigEndian(p + 12);
    const int depth = p[16];
    const int colourType = p[17];
    // The chunk length limit doubles as the limit of a side. It is the largest value a 32-bit int
    // holds, so the casts below keep the number intact.
    if (width == 0 || height == 0 || width > kMaxChunkLength || height > kMaxChunkLength)
        return std::nullopt;
    const int channels = Channels(colourType, depth);
    if (channels == 0 || p[18] != 0 || p[19] != 0 || p[20] > 1) return std::nullopt;
    Header header;
    header.size = {static_cast<int>(width), static_cast<int>(height)};
    header.bitsPerPixel = channels * depth;
    header.colourType = colourType;
    header.interlaced = p[20] == 1;
    return header;
}

// Looks at the announced size alone, so an oversized picture is turned away before any of its data
// is inflated.
std::string Within(const Header& header, Size max) {
    if (header.size.width > max.width || header.size.height > max.height)
        return "a picture of " + std::to_string(header.size.width) + " x " +
               std::to_string(header.size.height) + " pixels is larger than " +
               std::to_string(max.width) + " x " + std::to_string(max.height);
    return {};
}

// Follows the inflated image data row by row: every row starts with a known filter, and
// the rows of every pass add up to exactly what the header announces.
class Rows {
  public:
    explicit Rows(const Header& header) {
        // One entry per interlace pass: first column, first row, column step, row step.
        static constexpr std::array<std::array<int, 4>, 7> kAdam7{{{0, 0, 8, 8},
                                                                   {4, 0, 8, 8},
                                                                   {0, 4, 4, 8},
                                                                   {2, 0, 4, 4},
                                                                   {0, 2, 2, 4},
                                                                   {1, 0, 2, 2},
                                                                   {0, 1, 1, 2}}};
        const auto add = [&](std::uint64_t width, std::uint64_t height) {
            // A small interlaced picture leaves some passes without pixels, and those have neither
            // rows nor filter bytes in the data. Storing one would make Take expect bytes that do
            // not come.
            if (width == 0 || height == 0) return;
            // Pixels are packed and each row is rounded up to whole bytes: 10 pixels of 1 bit take
            // (10 + 7) / 8 = 2 bytes. The 64-bit product cannot overflow, as a side is below 2^31
            // and a pixel has at most 64 bits.
            passes_.push_back(
                {(width * static_cast<std::uint64_t>(header.bitsPerPixel) + 7) / 8, height});
        };
        const auto w = static_cast<std::uint64_t>(header.size.width);
        const auto h = static_cast<std::uint64_t>(header.size.height);
        if (!header.interlaced) {
            add(w, h);
            return;
        }
        for (const auto& [x0, y0, dx, dy] : kAdam7) {
            const auto span = [](std::uint64_t all, int start, int step) -> std::uint64_t {
                // Counts the positions start, start + step and so on that lie below all. With
                // start 4 and step 8, 5 columns give (5 - 4 + 7) / 8 = 1 and 4 columns give 0; the
                // comparison also keeps the unsigned subtraction from wrapping.
                return all > static_cast<std::uint64_t>(start)
                           ? (all - static_cast<std::uint64_t>(start) + step - 1) / step
                           : 0;
            };
            add(span(w, x0, dx), span(h, y0, dy));
        }
    }

    // False when the data goes past the last row or a row has an unknown filter.
    bool Take(const unsigned char* data, std::size_t size) {
        // The data may be cut anywhere, even between a filter byte and its row, so the position
        // lives in members and carries over to the next call.
        while (size > 0) {
            if (pass_ >= passes_.size()) return false;
            if (inRow_ == 0) {
                if (*data > 4) return false;
                ++data;
                --size;
                inRow_ = 1;
                continue;
            }
            // inRow_ counts the filter byte as well, hence the + 1: a row of 6 bytes is finished
            // when inRow_ reaches 7.
            const std::uint64_t left = passes_[pass_].rowBytes + 1 - inRow_;
            const std::size_t step = left < size ? static_cast<std::size_t>(left) : size;
            data += step;
            size -= step;
            inRow_ += step;
            if (inRow_ == passes_[pass_].rowBytes + 1) {
                inRow_ = 0;
                if (++row_ == passes_[pass_].rows) {
                    row_ = 0;
                    ++pass_;
                }
            }
        }
        return true;
    }
    bool complete() const { return pass_ >= passes_.size(); }

  private:
    struct Pass {
        std::uint64_t rowBytes;
        std::uint64_t rows;
    };
    std::vector<Pass> passes_;
    std::size_t pass_ = 0;
    std::uint64_t row_ = 0;
    std::uint64_t inRow_ = 0;
};

class Inflater {
  public:
    Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    // The destructor frees what inflateInit allocated, so a copy would free it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates the next piece of the image data into rows; the failure text, or empty.
    std::string Feed(const unsigned char* data, std::size_t size, Rows& rows) {
        if (!ok_) return "the image data cannot be inflated";
        stream_.next_in = const_cast<unsigned char*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            // Tested at the top of the loop to catch both input left over when the stream has just
            // ended and a later piece that arrives after the end.
            if (ended_) return stream_.avail_in > 0 ? "more image data after its end" : "";
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that no progress was possible, as when the previous round
            // filled the buffer exactly while using up the input. Other codes, a request for a
            // preset dictionary included, count as failure.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return "the image data does not inflate";
            const std::size_t produced = out_.size() - stream_.avail_out;
            if (!rows.Take(out_.data(), produced)) return "the image data does not fit its rows";
            if (result == Z_STREAM_END) {
                ended_ = true;
                continue;
            }
            // Room left over: all input taken and all output given.
            if (stream_.avail_out != 0 || result == Z_BUF_ERROR) return {};
        }
    }
    bool ended() const { return ended_; }

  private:
    z_stream stream_{};
    std::vector<unsigned char> out_ = std::vector<unsigned char>(kPiece);
    bool ok_ = false;
    bool ended_ = false;
};

bool IsChunkName(std::string_view type) {
    for (const char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

std::string CheckStream(std::istream& in, Size max) {
    std::string head(kHeaderBytes, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return "too short for a picture";
    const auto header = ParseHeader(head);
    if (!header) return "not a PNG picture";
    if (std::string why = Within(*header, max); !why.empty()) return why;
    // The checksum covers the 4 type bytes and the 13 field bytes, 17 in all from offset 12, so
    // its stored value sits at 12 + 17 = 29.
    if (crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(head.data() + 12), 17) !=
        BigEndian(reinterpret_cast<const unsigned char*>(head.data() + 29)))
        return "the header's checksum does not match";

    Rows rows(*header);
    Inflater inflater;
    bool palette = false;
    bool sawData = false;
    bool dataEnded = false;
    std::vector<unsigned char> piece(kPiece);
    for (;;) {
        unsigned char top[8];
        if (!in.read(reinterpret_cast<char*>(top), 8)) return "the file ends before IEND";
        const std::uint32_t length = BigEndian(top);
        const std::string_view type(reinterpret_cast<const char*>(top + 4), 4);
        if (length > kMaxChunkLength || !IsChunkName(type)) return "a damaged chunk";
        const bool data = type == "IDAT";
        if (data && dataEnded) return "image data in pieces apart";
        // The first other chunk after image data closes the run, and the test above then refuses a
        // later IDAT.
        if (!data && sawData) dataEnded = true;
        if (type == "IHDR") return "a second IHDR";
        if (type == "PLTE") {
            // An entry is three bytes and there are at most 256 of them, which makes 768. Colour
            // types 0 and 4 are greyscale and may not carry a palette.
            if (palette || sawData || header->colourType == 0 || header->colourType == 4 ||
                length == 0 || length % 3 != 0 || length > 768)
                return "a misplaced or damaged palette";
            palette = true;
        } else if (!data && type != "IEND" && type[0] >= 'A' && type[0] <= 'Z') {
            // An upper-case first letter marks a chunk that a reader must understand. Lower-case
            // ones are passed over, though their checksums are still tested below.
            return "an unknown critical chunk";
        }
        if (data && header->colourType == 3 && !palette) return "image data before the palette";
        // Starts with the type because a chunk's checksum covers type and data, but not the
        // length.
        uLong crc = crc32(crc32(0, nullptr, 0), top + 4, 4);
        for (std::uint32_t left = length; left > 0;) {
            const std::size_t n = left < kPiece ? left : kPiece;
            if (!in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(n)))
                return "the file ends inside a chunk";
            crc = crc32(crc, piece.data(), static_cast<uInt>(n));
            // Pieces are inflated before the chunk's checksum is known, so damaged data may be
            // reported as an inflate failure instead of a mismatch.
            if (data)
                if (std::string why = inflater.Feed(piece.data(), n, rows); !why.empty())
                    return why;
            left -= static_cast<std::uint32_t>(n);
        }
        unsigned char stored[4];
        if (!in.read(reinterpret_cast<char*>(stored), 4)) return "the file ends inside a chunk";
        if (crc != BigEndian(stored)) return "a chunk's checksum does not match";
        sawData = sawData || data;
        if (type != "IEND") continue;
        if (length != 0) return "a damaged IEND";
        // The stream can end with rows still missing, and the rows can be full before the stream
        // has ended, so both are asked.
        if (!sawData || !inflater.ended() || !rows.complete()) return "the image data is cut short";
        if (in.peek() != std::char_traits<char>::eof()) return "more bytes after IEND";
        return {};
    }
}

} // namespace

std::optional<Size> ReadHeader(std::string_view bytes) {
    const auto header = ParseHeader(bytes);
    if (!header) return std::nullopt;
    return header->size;
}

std::optional<Size> ReadFileHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kHeaderBytes, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return std::nullopt;
    return ReadHeader(head);
}

std::string Check(std::string_view bytes, Size max) {
    std::istringstream in{std::string(bytes)};
    return CheckStream(in, max);
}

std::string CheckFile(const std::filesystem::path& file, Size max) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    return CheckStream(in, max);
}

std::string CheckLayout(const std::filesystem::path& file, Size max) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kHeaderBytes, '\0');
    if (!in || !in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return "too short for a picture";
    const auto header = ParseHeader(head);
    if (!header) return "not a PNG picture";
    if (std::string why = Within(*header, max); !why.empty()) return why;
    std::error_code ec;
    const std::uintmax_t total = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read";
    std::uintmax_t at = kHeaderBytes;
    for (;;) {
        unsigned char top[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(top), 8)) return "the file ends before IEND";
        const std::uint32_t length = BigEndian(top);
        if (length > kMaxChunkLength) return "a damaged chunk";
        // A chunk takes 4 bytes of length, 4 of type, its data and 4 of checksum: 100 data bytes
        // at position 33 lead to 33 + 12 + 100 = 145. Each round moves on by at least 12, so the
        // loop ends.
        at += 12 + std::uintmax_t{length};
        // Compared before the type is looked at, so an IEND whose checksum is cut off fails too.
        if (at > total) return "the file ends inside a chunk";
        if (std::string_view(reinterpret_cast<const char*>(top + 4), 4) == "IEND")
            return at == total ? std::string{} : "more bytes after IEND";
    }
}

} // namespace engine::PngFile
