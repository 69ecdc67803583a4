#include "menus/campaign/DeviceClock.hpp"

#include <chrono>
#include <utility>

namespace {

DeviceClock::Source& Current() {
    static DeviceClock::Source source;
    return source;
}

} // namespace

StoredTime::LocalTime DeviceClock::Now() {
    if (const Source& source = Current()) return source();
    return StoredTime::ToLocalTime(std::chrono::system_clock::now());
}

void DeviceClock::Set(Source source) {
    Current() = std::move(source);
}
