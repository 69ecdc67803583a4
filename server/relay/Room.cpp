/*
 * Keeps a room's ordered cache and its byte total in step; removals report the bytes freed so that
 * the caller can lower its own total.
 */
#include "relay/Room.hpp"

#include "relay/Protocol.hpp"

#include <algorithm>

namespace relay {

const Member* Room::FindActor(std::uint32_t actor) const {
    for (const Member& m : members)
        if (m.actor == actor) return &m;
    return nullptr;
}

void Room::Cache(CachedEntry entry) {
    cacheBytes += entry.packet->size();
    cache.push_back(std::move(entry));
}

// Entries that stay keep their order. If packets of 40 and 25 bytes match and one of 60 does not,
// 65 is returned.
template <class Pred> std::size_t Room::ForgetIf(Pred pred) {
    std::size_t freed = 0;
    std::erase_if(cache, [&](const CachedEntry& e) {
        if (!pred(e)) return false;
        freed += e.packet->size();
        return true;
    });
    cacheBytes -= freed;
    return freed;
}

std::size_t Room::ForgetView(std::uint32_t view) {
    return ForgetIf([view](const CachedEntry& e) { return e.view == view; });
}

std::size_t Room::ForgetActor(std::uint32_t actor) {
    return ForgetIf([actor](const CachedEntry& e) { return e.actor == actor; });
}

std::size_t Room::ForgetCalls(std::uint32_t actor, std::uint32_t view) {
    return ForgetIf([&](const CachedEntry& e) {
        // The first byte is the packet's kind, so an instantiation of the same view stays cached.
        return e.actor == actor && e.view == view && !e.packet->empty() &&
               e.packet->front() == static_cast<std::uint8_t>(FromRelay::Rpc);
    });
}

} // namespace relay
