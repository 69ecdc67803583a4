/*
 * Writes and reads the relay's binary messages, whose numbers are little-endian and whose strings
 * and lists carry their length in front. Writer appends to a buffer; Reader walks a byte range
 * and, instead of throwing, clears ok_ on the first bad field and stays failed, with later reads
 * giving zeros or empty values. Callers can therefore read a whole message and test for failure
 * once, before they use what they read.
 */
#include "relay/Wire.hpp"

#include <bit>
#include <cstring>

namespace relay {

// Low byte first: 0x1234 goes out as 34 12.
void Writer::U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void Writer::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        U8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Writer::F32(float v) {
    U32(std::bit_cast<std::uint32_t>(v));
}

void Writer::F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
}

void Writer::Str(std::string_view s) {
    // The length field has 16 bits, so a longer string is written only up to its first 65535
    // bytes, keeping length and content in step.
    const std::size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
    U16(static_cast<std::uint16_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// Writes a tag byte, then the content in the form OneVal reads back. A type that no branch names
// lands in the last one, which treats it as an int array, so a new Value type needs its own branch
// above that.
void Writer::Val(const Value& v) {
    std::visit(
        [this](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                U8(static_cast<std::uint8_t>(ValueTag::Int));
                I32(x);
            } else if constexpr (std::is_same_v<T, bool>) {
                U8(static_cast<std::uint8_t>(ValueTag::Bool));
                U8(x ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                U8(static_cast<std::uint8_t>(ValueTag::Byte));
                U8(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                U8(static_cast<std::uint8_t>(ValueTag::String));
                Str(x);
            } else if constexpr (std::is_same_v<T, double>) {
                U8(static_cast<std::uint8_t>(ValueTag::Double));
                F64(x);
            } else if constexpr (std::is_same_v<T, float>) {
                U8(static_cast<std::uint8_t>(ValueTag::Float));
                F32(x);
            } else if constexpr (std::is_same_v<T, Vec2f>) {
                U8(static_cast<std::uint8_t>(ValueTag::Vec2));
                F32(x.x);
                F32(x.y);
            } else if constexpr (std::is_same_v<T, Vec3f>) {
                U8(static_cast<std::uint8_t>(ValueTag::Vec3));
                F32(x.x);
                F32(x.y);
                F32(x.z);
            } else if constexpr (std::is_same_v<T, Quatf>) {
                U8(static_cast<std::uint8_t>(ValueTag::Quat));
                F32(x.x);
                F32(x.y);
                F32(x.z);
                F32(x.w);
            } else {
                U8(static_cast<std::uint8_t>(ValueTag::IntArray));
                const std::size_t n = x.size() > 0xFFFF ? 0xFFFF : x.size();
                U16(static_cast<std::uint16_t>(n));
                for (std::size_t i = 0; i < n; ++i)
                    I32(x[i]);
            }
        },
        v);
}

void Writer::Vals(std::span<const Value> values) {
    const std::size_t n = values.size() > 0xFF ? 0xFF : values.size();
    U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        Val(values[i]);
}

// Once ok_ is false even Need(0) fails, so a later read cannot undo a failure. pos_ moves only
// after this check and never passes the end, so the subtraction cannot wrap.
bool Reader::Need(std::size_t n) {
    if (!ok_ || bytes_.size() - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t Reader::U8() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
}

std::uint16_t Reader::U16() {
    if (!Need(2)) return 0;
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t Reader::U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
    pos_ += 4;
    return v;
}

float Reader::F32() {
    return std::bit_cast<float>(U32());
}

double Reader::F64() {
    // Two statements fix the order, low half first; the operands of a single expression could be
    // evaluated either way round.
    const std::uint64_t lo = U32();
    const std::uint64_t hi = U32();
    return std::bit_cast<double>(lo | (hi << 32));
}

std::string Reader::Str(std::size_t maxBytes) {
    const std::size_t n = U16();
    // Clearing ok_ makes the Need below fail, so an oversized string is never copied. A length
    // that could not be read comes back as 0 and stops there as well.
    if (n > maxBytes) ok_ = false;
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    if (!IsUtf8(s)) {
        ok_ = false;
        return {};
    }
    return s;
}

void Reader::SkipStr(std::size_t maxBytes) {
    const std::size_t n = U16();
    if (n > maxBytes) ok_ = false;
    if (!Need(n)) return;
    const std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    if (!IsUtf8(s)) ok_ = false;
}

// Reads one tagged value. With keep false, strings and int arrays are checked and stepped over
// without allocating, and an int 0 is returned for them, so the caller must ignore the result.
Value Reader::OneVal(std::size_t maxString, std::size_t maxArray, bool keep) {
    switch (static_cast<ValueTag>(U8())) {
    case ValueTag::Int:
        return I32();
    case ValueTag::Bool: {
        const std::uint8_t b = U8();
        if (b > 1) ok_ = false;
        return b == 1;
    }
    case ValueTag::Byte:
        return U8();
    case ValueTag::String:
        if (!keep) {
            SkipStr(maxString);
            return std::int32_t{0};
        }
        return Str(maxString);
    case ValueTag::Double:
        return F64();
    case ValueTag::Float:
        return F32();
    case ValueTag::Vec2: {
        Vec2f v;
        v.x = F32();
        v.y = F32();
        return v;
    }
    case ValueTag::Vec3: {
        Vec3f v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        return v;
    }
    case ValueTag::Quat: {
        Quatf v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        v.w = F32();
        return v;
    }
    case ValueTag::IntArray: {
        const std::size_t n = U16();
        // The size is checked before the array is allocated: n = 3 needs 12 bytes left. As n is at
        // most 65535, n * 4 cannot overflow.
        if (n > maxArray || !Need(n * 4)) {
            ok_ = false;
            return std::int32_t{0};
        }
        if (!keep) {
            pos_ += n * 4;
            return std::int32_t{0};
        }
        std::vector<std::int32_t> a(n);
        for (auto& x : a)
            x = I32();
        return a;
    }
    }
    // Reached only for a tag that no case handles; its length is unknown, so nothing after it
    // could be read either.
    ok_ = false;
    return std::int32_t{0};
}

std::vector<Value> Reader::Vals(std::size_t maxCount, std::size_t maxString, std::size_t maxArray) {
    const std::size_t n = U8();
    std::vector<Value> out;
    if (n > maxCount) {
        ok_ = false;
        return out;
    }
    out.reserve(n);
    for (std::size_t i = 0; i < n && ok_; ++i)
        out.push_back(OneVal(maxString, maxArray, true));
    // A failure part-way drops the values already read, so callers never get a partial list.
    if (!ok_) out.clear();
    return out;
}

void Reader::SkipVals(std::size_t maxCount, std::size_t maxString, std::size_t maxArray) {
    const std::size_t n = U8();
    if (n > maxCount) ok_ = false;
    for (std::size_t i = 0; i < n && ok_; ++i)
        OneVal(maxString, maxArray, false);
}

// Each pass takes one character: the lead byte gives its length and top bits, and each further
// byte adds six bits. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses characters written in more bytes than they need (C0 80 is 0 in two bytes),
        // values past 0x10FFFF, and surrogates such as ED A0 80, which decodes to 0xD800.
        const std::uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t n = maxBytes;
    // text[n] is the first byte left out; while it continues a character, the cut moves back to
    // that character's start. For 61 E2 82 AC and maxBytes 3, n goes 3, 2, 1 and only 61 stays.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return std::string(text.substr(0, n));
}

} // namespace relay
