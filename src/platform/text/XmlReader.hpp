#pragma once

#include "platform/text/XmlElement.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads XML documents into XmlElement trees.
class XmlReader {
  public:
    // The root element, or nullopt with the reason (and byte offset) in `error` when the
    // text is not a well-formed document with a root element.
    static std::optional<XmlElement> Parse(std::string_view text, std::string* error = nullptr);
    // The same for a file; a file that cannot be read is an error too.
    static std::optional<XmlElement> Load(const std::filesystem::path& path,
                                          std::string* error = nullptr);
};

} // namespace engine
