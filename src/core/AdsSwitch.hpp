#pragma once

#include <string_view>

// The player's ads switch, the stored int "ShowAd": 1 (the default) shows ads; buying the
// removal of ads sets anything else.
class AdsSwitch {
  public:
    static constexpr std::string_view kKey = "ShowAd";
    static bool On();
};
