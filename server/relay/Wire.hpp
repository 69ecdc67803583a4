#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Byte-level encoding shared by the relay and the game's client: little-endian integers and
// floats, strings as a u16 byte count and UTF-8 bytes, and tagged values for call arguments
// and streams.
namespace relay {

struct Vec2f {
    float x = 0, y = 0;
    friend bool operator==(const Vec2f&, const Vec2f&) = default;
};
struct Vec3f {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3f&, const Vec3f&) = default;
};
struct Quatf {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quatf&, const Quatf&) = default;
};

// One argument of a remote call or one field of a stream.
using Value = std::variant<std::int32_t, bool, std::uint8_t, std::string, double, float, Vec2f,
                           Vec3f, Quatf, std::vector<std::int32_t>>;

enum class ValueTag : std::uint8_t {
    Int = 1,
    Bool,
    Byte,
    String,
    Double,
    Float,
    Vec2,
    Vec3,
    Quat,
    IntArray
};

class Writer {
  public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    // Strings longer than 65535 bytes are cut (callers keep far below that).
    void Str(std::string_view s);
    void Raw(std::span<const std::uint8_t> raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    }
    void Val(const Value& v);
    void Vals(std::span<const Value> values);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    // Empties the writer and keeps its storage for the next packet.
    void Clear() { bytes_.clear(); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Reads from a byte span. Any read past the end, or a string over the cap, leaves ok() false
// and every later read returns zero values: decode first, check ok() once.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();
    double F64();
    // A string of at most maxBytes bytes of valid UTF-8.
    std::string Str(std::size_t maxBytes);
    // Skips such a string without copying it.
    void SkipStr(std::size_t maxBytes);
    // At most maxCount tagged values, each string and array within the caps.
    std::vector<Value> Vals(std::size_t maxCount, std::size_t maxString, std::size_t maxArray);
    // Checks tagged values as Vals does, without building them.
    void SkipVals(std::size_t maxCount, std::size_t maxString, std::size_t maxArray);

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    std::size_t position() const { return pos_; }
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }
    void Fail() { ok_ = false; }

  private:
    bool Need(std::size_t n);
    Value OneVal(std::size_t maxString, std::size_t maxArray, bool keep);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);
// The longest prefix of at most maxBytes that ends on a character boundary.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace relay
