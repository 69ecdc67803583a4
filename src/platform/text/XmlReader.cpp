/*
 * Parses XML with pugixml and copies the result into XmlElement trees that don't depend on the
 * parser's document. Load checks the file's size, reads it and hands the bytes to Parse, which
 * refuses malformed, rootless or too deeply nested input before Convert copies anything. Failures
 * return nullopt and write a reason if the caller gave a place for it.
 */
#include "platform/text/XmlReader.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>

namespace engine {
namespace {
XmlElement Convert(const pugi::xml_node& node) {
    XmlElement element;
    element.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes())
        element.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_element:
            element.children.push_back(Convert(child));
            // The child's text is already complete here, so x, then a child holding y, then z
            // gives the parent "xyz".
            element.text += element.children.back().text;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            element.text += child.value();
            break;
        default:
            break;
        }
    }
    return element;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The deepest element nesting under root (root itself is 1), walked without recursion.
int Depth(const pugi::xml_node& root) {
    int depth = 1;
    int deepest = 1;
    pugi::xml_node node = root.first_child();
    // depth is the level of node and moves with each step down or up; text nodes are visited too
    // but don't count towards deepest.
    if (node) ++depth;
    while (node && node != root) {
        if (node.type() == pugi::node_element) deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs to the nearest ancestor with a sibling still to visit. Stopping at root keeps the
        // walk from going on to whatever follows it in the document.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) node = node.next_sibling();
    }
    return deepest;
}
} // namespace

std::optional<XmlElement> XmlReader::Parse(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    // parse_ws_pcdata keeps text that is only whitespace, which the default drops, so a space
    // between two child elements survives.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        SetError(error,
                 std::string(result.description()) + " at offset " + std::to_string(result.offset));
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        SetError(error, "no root element");
        return std::nullopt;
    }
    // Has to come before Convert, which recurses once per level.
    if (Depth(root) > kMaxDepth) {
        SetError(error, "elements nested deeper than " + std::to_string(kMaxDepth));
        return std::nullopt;
    }
    return Convert(root);
}

std::optional<XmlElement> XmlReader::Load(const std::filesystem::path& path, std::string* error) {
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    std::ifstream in(path, std::ios::binary);
    if (sizeError || !in) {
        SetError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        SetError(error,
                 path.string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // Keeps only the bytes read, in case the file shrank after its size was taken.
    content.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(content, error);
}

} // namespace engine
