/*
 * Looks up a room's members by actor number and removes cached packets by view or actor, keeping
 * the order of those that remain.
 */
#include "relay/Room.hpp"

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

} // namespace relay
