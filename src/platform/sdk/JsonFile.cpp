#include "platform/sdk/JsonFile.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json object = nlohmann::json::parse(text.str(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return object;
}

bool WriteJsonObject(const std::filesystem::path& file, const nlohmann::json& object) {
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

} // namespace engine
