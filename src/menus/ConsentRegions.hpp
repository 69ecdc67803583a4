#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the terms of use and the privacy policy must be accepted: the countries of the
// European Economic Area, Switzerland, the United Kingdom, and California.
class ConsentRegions {
  public:
    // The gate's answer for one place: inside (ask) with the suffix of the consent events,
    // or outside (accept silently).
    struct Verdict {
        bool inside = false;
        std::string suffix;
    };

    static Verdict ForPlace(std::string_view country, std::string_view region);
    // A geolocation reply: a JSON object with "country" and "region"; nullopt when it is no
    // JSON object.
    static std::optional<Verdict> FromReply(std::string_view text);
};
