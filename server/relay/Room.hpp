#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace relay {

using ClientId = std::uint32_t;
// A packet as the relay sends it; shared by the cache and the joiners it is replayed to.
using SharedPacket = std::shared_ptr<const std::vector<std::uint8_t>>;

// One cached message: a buffered call or an instantiation, kept as the packet joiners get.
struct CachedEntry {
    std::uint32_t actor = 0;
    std::uint32_t view = 0;
    SharedPacket packet;
};

struct Member {
    ClientId client = 0;
    std::uint32_t actor = 0;
};

// A room of the relay: its members in joining order, its flags and its ordered cache.
struct Room {
    std::string name;
    std::string appVersion;
    std::uint8_t maxPlayers = 2;
    bool open = true;
    bool visible = true;
    std::uint32_t masterActor = 0;
    std::uint32_t nextActor = 1;
    std::vector<Member> members;
    std::vector<CachedEntry> cache;
    std::size_t cacheBytes = 0; // the packets' sizes, summed

    bool full() const { return members.size() >= maxPlayers; }
    bool listed() const { return open && visible && !full(); }
    const Member* FindActor(std::uint32_t actor) const;
    void Cache(CachedEntry entry);
    // Drops the cached entries of one view, or of one actor, or one actor's calls on a view;
    // the bytes freed.
    std::size_t ForgetView(std::uint32_t view);
    std::size_t ForgetActor(std::uint32_t actor);
    std::size_t ForgetCalls(std::uint32_t actor, std::uint32_t view);

  private:
    template <class Pred> std::size_t ForgetIf(Pred pred);
};

} // namespace relay
