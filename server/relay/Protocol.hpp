#pragma once

#include <cstddef>
#include <cstdint>

// Message kinds and caps of the relay protocol. A packet is one message: a u8 kind, then its
// fields (see Wire.hpp for the encodings). Client messages are checked whole before anything
// acts on them; a malformed one is dropped.
namespace relay {

inline constexpr std::uint16_t kProtocolVersion = 2;
inline constexpr std::uint16_t kDefaultPort = 7350;

// Caps on what one client may send.
inline constexpr std::size_t kMaxPacket = 64 * 1024;
inline constexpr std::size_t kMaxVersion = 32;
inline constexpr std::size_t kMaxPlayerName = 32;
inline constexpr std::size_t kMaxRoomName = 64;
inline constexpr std::size_t kMaxIdentifier = 64; // template and method names
inline constexpr std::size_t kMaxStringValue = 1024;
inline constexpr std::size_t kMaxValues = 32;
inline constexpr std::size_t kMaxArray = 256;
inline constexpr std::uint8_t kMaxPlayersPerRoom = 16;
inline constexpr std::size_t kMaxChatSecret = 128;
inline constexpr std::size_t kMaxChatText = 256;
inline constexpr std::size_t kMaxFriends = 200; // ids one chat user follows at once

// Online states of chat users: hidden, online, in a room; users not logged in read offline.
inline constexpr std::uint8_t kChatOffline = 0;
inline constexpr std::uint8_t kChatHidden = 1;
inline constexpr std::uint8_t kChatOnline = 2;
inline constexpr std::uint8_t kChatInRoom = 3;

// View ids: actor × kViewsPerActor + n for network-instantiated objects; ids below
// kViewsPerActor are scene views any member of the room may use.
inline constexpr std::uint32_t kViewsPerActor = 1000;

enum class ToRelay : std::uint8_t {
    Hello = 1,   // u16 protocol, str app version, str player name
    SetName,     // str player name
    Ping,        // f64 client time
    JoinLobby,   //
    LeaveLobby,  //
    CreateRoom,  // str name (empty: the relay picks one), bool visible, bool open, u8 max players
    JoinRoom,    // str name
    JoinRandom,  //
    LeaveRoom,   //
    SetRoom,     // bool open, bool visible
    Instantiate, // u32 view, str template, 3×f32 position, 4×f32 rotation, u8 group
    Destroy,     // u32 view
    Rpc,         // u32 view, str method, u8 flags (RpcFlags), values
    Stream,      // u32 view, values
    // The chat (ChatService).
    ChatLogin,      // str user, str token (or, on a relay without a key, the user's secret)
    ChatState,      // u8 state
    ChatAddFriends, // u8 n, n × str user: the ids followed from now on, replacing the last
    ChatPrivate,    // str target user, str text
    FindFriends,    // u8 n, n × str user
    // The room again.
    RemoveRpcs, // u32 view: drops the sender's buffered calls on that view from the cache
};

enum class FromRelay : std::uint8_t {
    Welcome = 64,  // f64 server time
    Pong,          // f64 client time, f64 server time
    LobbyJoined,   //
    RoomList,      // u32 open visible rooms with a free seat, of the client's app version
    Joined,        // str room, u32 own actor, u32 master, bool open, bool visible, u8 max,
                   // u8 n, n × (u32 actor, str name)
    CreateFailed,  // u8 Failure
    JoinFailed,    // u8 Failure
    RandomFailed,  //
    Left,          //
    PlayerJoined,  // u32 actor, str name
    PlayerLeft,    // u32 actor
    MasterChanged, // u32 actor
    RoomState,     // bool open, bool visible
    PlayerName,    // u32 actor, str name
    Instantiate,   // u32 sender actor, then the fields of ToRelay::Instantiate
    Destroy,       // u32 sender actor, u32 view
    Rpc,           // u32 sender actor, then the fields of ToRelay::Rpc
    Stream,        // u32 sender actor, then the fields of ToRelay::Stream
    ChatLoggedIn,  // str user
    ChatRefused,   //
    ChatStatus,    // u8 n, n × (str user, u8 state)
    ChatMessage,   // str sender user (as logged in), str text
    FriendsFound,  // u8 n, n × (str user, bool online)
    Refused,       // u8 kind of the refused message (ToRelay), u8 Failure
};

enum class Failure : std::uint8_t {
    NameTaken = 1,
    AlreadyInRoom,
    Missing,
    Full,
    Closed,
    OtherVersion,
    NotReady,
    TooManyRooms,
    // Answers in Refused.
    Malformed,
    NotInRoom,
    NotOwner,  // a view of another actor
    NotMaster, // room flags and buffered calls on scene views are the master's
    CacheFull, // relayed, but not kept for joiners
    NotLoggedIn,
};

enum RpcFlags : std::uint8_t { kRpcBuffered = 1 };

// How a packet travels: in order and resent until received, or latest-wins (streams).
enum class Delivery : std::uint8_t { Reliable, Unreliable };

} // namespace relay
