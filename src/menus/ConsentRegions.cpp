/*
 * Decides from a country and a region whether consent has to be asked for. FromReply parses the
 * reply, takes both fields out as text and leaves the decision to ForPlace, which compares them
 * exactly, including upper and lower case.
 */
#include "menus/ConsentRegions.hpp"

#include "platform/sdk/JsonFile.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 32> kCountries = {
    "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "GR", "ES", "FR", "HR", "IT", "CY", "LV", "LT", "LU",
    "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "IS", "LI", "NO", "CH", "GB"};
constexpr std::string_view kCaliforniaSuffix = "_US_Ca";

// A reply value as text, without double quotes at either end.
std::string Text(const nlohmann::json& reply, const char* key) {
    const auto it = reply.find(key);
    if (it == reply.end()) return {};
    // A value that is no string is taken as its JSON text, so the number 5 becomes "5". A missing
    // key, or a text of nothing but quotes, gives an empty string.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    const size_t first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

} // namespace

ConsentRegions::Verdict ConsentRegions::ForPlace(std::string_view country,
                                                 std::string_view region) {
    if (std::find(kCountries.begin(), kCountries.end(), country) != kCountries.end())
        return {true, ""};
    if (country == "US" && region == "California") return {true, std::string(kCaliforniaSuffix)};
    return {false, ""};
}

std::optional<ConsentRegions::Verdict> ConsentRegions::FromReply(std::string_view text) {
    const auto reply = engine::ParseJsonObject(text);
    if (!reply) return std::nullopt;
    // An object without these fields still gets a verdict, outside, because an empty country
    // matches nothing.
    return ForPlace(Text(*reply, "country"), Text(*reply, "region"));
}
