#include "relay/Room.hpp"

#include "relay/Protocol.hpp"

#include <algorithm>

namespace relay {

const Member* Room::FindActor(std::uint32_t actor) const {
    for (const Member& m : members)
        if (m.actor == actor) return &m;
    return nullptr;
}

void Room::ForgetView(std::uint32_t view) {
    std::erase_if(cache, [view](const CachedEntry& e) { return e.view == view; });
}

void Room::ForgetActor(std::uint32_t actor) {
    std::erase_if(cache, [actor](const CachedEntry& e) { return e.actor == actor; });
}

void Room::ForgetCalls(std::uint32_t actor, std::uint32_t view) {
    std::erase_if(cache, [&](const CachedEntry& e) {
        return e.actor == actor && e.view == view && !e.packet.empty() &&
               e.packet.front() == static_cast<std::uint8_t>(FromRelay::Rpc);
    });
}

} // namespace relay
