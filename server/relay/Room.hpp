#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace relay {

using ClientId = std::uint32_t;

// One cached message: a buffered call or an instantiation, kept as the packet joiners get.
struct CachedEntry {
    std::uint32_t actor = 0;
    std::uint32_t view = 0;
    std::vector<std::uint8_t> packet;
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

    bool full() const { return members.size() >= maxPlayers; }
    bool listed() const { return open && visible && !full(); }
    const Member* FindActor(std::uint32_t actor) const;
    // Drops the cached entries of one view, or of one actor, or one actor's calls on a view.
    void ForgetView(std::uint32_t view);
    void ForgetActor(std::uint32_t actor);
    void ForgetCalls(std::uint32_t actor, std::uint32_t view);
};

} // namespace relay
