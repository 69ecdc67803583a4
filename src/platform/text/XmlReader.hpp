#pragma once

#include "platform/text/XmlElement.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads XML documents into XmlElement trees.
class XmlReader {
  public:
    // The deepest element nesting read (the root is level 1) and the largest file loaded.
    static constexpr int kMaxDepth = 32;
    static constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

    // The root element, or nullopt with the reason (and byte offset) in `error` when the
    // text is not a well-formed document with a root element, or nests deeper than kMaxDepth.
    static std::optional<XmlElement> Parse(std::string_view text, std::string* error = nullptr);
    // The same for a file; a file that cannot be read or is larger than kMaxFileBytes is an
    // error too.
    static std::optional<XmlElement> Load(const std::filesystem::path& path,
                                          std::string* error = nullptr);
};

} // namespace engine
