#include "platform/text/XmlReader.hpp"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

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
} // namespace

std::optional<XmlElement> XmlReader::Parse(std::string_view text, std::string* error) {
    pugi::xml_document doc;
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
    return Convert(root);
}

std::optional<XmlElement> XmlReader::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), error);
}

} // namespace engine
