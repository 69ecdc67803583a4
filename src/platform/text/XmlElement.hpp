#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An element of a parsed XML document.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // in document order
    std::vector<XmlElement> children;                            // child elements, in order
    // All character data inside the element, its own and its descendants', joined in
    // document order, with entities decoded; comments and processing instructions are left out.
    std::string text;

    // The attribute's value, or nullptr when the element has none of that name.
    const std::string* attribute(std::string_view attributeName) const {
        for (const auto& [key, value] : attributes)
            if (key == attributeName) return &value;
        return nullptr;
    }
};

} // namespace engine
