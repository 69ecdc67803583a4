/*
 * Serves the chat messages of relay sessions: Handle reads a message whole, checks the log-in
 * where one is needed, then acts and answers through send_. Three maps carry the state and must
 * change together: users_ by id, byClient_ by session, and followers_, the reverse of each user's
 * following list. Login and Disconnect keep the first two in step, while Follow and Unfollow do so
 * for the links. State changes and departures reach the followers through TellFollowers.
 */
#include "relay/ChatService.hpp"

#include "relay/FirstUseIdentity.hpp"

#include <algorithm>

namespace relay {

namespace {

Writer Start(FromRelay kind) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

// u8 n, then n ids of at most kMaxPlayerName bytes; false when malformed or over kMaxFriends.
bool ReadIds(Reader& in, std::vector<std::string>& ids) {
    const std::uint8_t n = in.U8();
    for (std::uint8_t i = 0; i < n && in.ok(); ++i)
        ids.push_back(in.Str(kMaxPlayerName));
    // Bytes left over make the message malformed, as does a count of 201 or more. Callers rely on
    // the cap when they write ids.size() as a u8.
    return in.ok() && in.atEnd() && n <= kMaxFriends;
}

} // namespace

// Falls back to an identity held in memory, so identity_ is not null and Login and Disconnect can
// call it unchecked.
ChatService::ChatService(SendFn send, ChatLimits limits, std::shared_ptr<ChatIdentity> identity)
    : send_(std::move(send)), limits_(limits),
      identity_(identity ? std::move(identity) : std::make_shared<FirstUseIdentity>()) {}

const std::string* ChatService::UserOf(ClientId client) const {
    const auto it = byClient_.find(client);
    return it == byClient_.end() ? nullptr : &it->second;
}

std::uint8_t ChatService::StateOf(std::string_view user) const {
    const auto it = users_.find(user);
    return it == users_.end() ? kChatOffline : it->second.state;
}

std::size_t ChatService::followCount() const {
    std::size_t n = 0;
    for (const auto& [user, followers] : followers_)
        n += followers.size();
    return n;
}

std::optional<Failure> ChatService::Handle(ClientId client, ToRelay kind, Reader& in) {
    switch (kind) {
    case ToRelay::ChatLogin: {
        std::string user = in.Str(kMaxPlayerName);
        std::string secret = in.Str(kMaxChatSecret);
        if (!in.ok() || !in.atEnd()) return Failure::Malformed;
        Login(client, std::move(user), secret);
        return std::nullopt;
    }
    case ToRelay::ChatState: {
        // Offline (0) is rejected: a client may claim 1 to 3, and offline is only what StateOf
        // reports for an id that is not logged in.
        const std::uint8_t state = in.U8();
        if (!in.ok() || !in.atEnd() || state < kChatHidden || state > kChatInRoom)
            return Failure::Malformed;
        const std::string* user = UserOf(client);
        if (!user) return Failure::NotLoggedIn;
        SetState(*user, state);
        return std::nullopt;
    }
    case ToRelay::ChatAddFriends: {
        std::vector<std::string> ids;
        if (!ReadIds(in, ids)) return Failure::Malformed;
        const std::string* name = UserOf(client);
        if (!name) return Failure::NotLoggedIn;
        // The find needs no check, because an id in byClient_ also has its entry in users_.
        Follow(users_.find(*name)->second, *name, std::move(ids));
        return std::nullopt;
    }
    case ToRelay::ChatPrivate: {
        std::string target = in.Str(kMaxPlayerName);
        std::string text = in.Str(kMaxChatText);
        if (!in.ok() || !in.atEnd()) return Failure::Malformed;
        const std::string* sender = UserOf(client);
        if (!sender) return Failure::NotLoggedIn;
        Writer w = Start(FromRelay::ChatMessage);
        w.Str(*sender);
        w.Str(text);
        // The sender sees its own message too, as the chat services do.
        send_(client, w.bytes());
        // A message to oneself was already sent above, hence the client comparison. One to an id
        // that is not logged in goes no further.
        const auto it = users_.find(target);
        if (it != users_.end() && it->second.client != client) send_(it->second.client, w.bytes());
        return std::nullopt;
    }
    case ToRelay::FindFriends: {
        std::vector<std::string> ids;
        // Asked on the realtime session: answered with or without a chat log-in.
        if (!ReadIds(in, ids)) return Failure::Malformed;
        Writer w = Start(FromRelay::FriendsFound);
        w.U8(static_cast<std::uint8_t>(ids.size()));
        for (const std::string& id : ids) {
            w.Str(id);
            // A hidden user is reported as not online, just like one who is logged out.
            const std::uint8_t state = StateOf(id);
            w.U8(state == kChatOnline || state == kChatInRoom ? 1 : 0);
        }
        send_(client, w.bytes());
        return std::nullopt;
    }
    default:
        return Failure::Malformed;
    }
}

void ChatService::Login(ClientId client, std::string user, std::string_view secret) {
    // Admit comes last on purpose: it may claim an unknown id for this secret, which must not
    // happen when the log-in fails for another reason. The user cap applies only to ids not logged
    // in, as a takeover adds no user.
    const auto current = users_.find(user);
    const bool refused = user.empty() || secret.empty() || UserOf(client) ||
                         (current == users_.end() && users_.size() >= limits_.maxUsers) ||
                         !identity_->Admit(user, secret);
    if (refused) {
        send_(client, Start(FromRelay::ChatRefused).bytes());
        return;
    }
    // A second log-in of the same user takes over from the first, with nothing followed yet.
    if (current != users_.end()) {
        Unfollow(user, current->second);
        // Without this, the old session's later Disconnect would find the id and remove the new
        // log-in.
        byClient_.erase(current->second.client);
    }
    users_[user] = {client, kChatHidden, {}};
    byClient_[client] = user;
    Writer w = Start(FromRelay::ChatLoggedIn);
    w.Str(user);
    send_(client, w.bytes());
}

void ChatService::Follow(User& user, const std::string& name, std::vector<std::string> ids) {
    // Sorted and without duplicates, so "bo", "al", "bo" is answered as "al", "bo" with a count of
    // 2.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Drops the old links first, so the new list replaces them and the user's own old places do
    // not count against maxFollowers.
    Unfollow(name, user);
    Writer w = Start(FromRelay::ChatStatus);
    w.U8(static_cast<std::uint8_t>(ids.size()));
    for (std::string& other : ids) {
        w.Str(other);
        w.U8(StateOf(other));
        std::set<std::string>& followers = followers_[other];
        // When an id already has maxFollowers, the reply still gives its present state, but no
        // link is kept and later changes are not sent. The last branch removes a set that the
        // lookup created and nothing filled.
        if (followers.size() < limits_.maxFollowers && followers.insert(name).second)
            user.following.push_back(std::move(other));
        else if (followers.empty())
            followers_.erase(other);
    }
    send_(user.client, w.bytes());
}

// Removes both directions of each link and erases sets left empty, so followers_ does not grow
// with ids nobody follows.
void ChatService::Unfollow(const std::string& name, User& user) {
    for (const std::string& other : user.following) {
        const auto it = followers_.find(other);
        if (it == followers_.end()) continue;
        it->second.erase(name);
        if (it->second.empty()) followers_.erase(it);
    }
    user.following.clear();
}

void ChatService::SetState(const std::string& user, std::uint8_t state) {
    auto it = users_.find(user);
    // Setting the same state again sends nothing.
    if (it == users_.end() || it->second.state == state) return;
    it->second.state = state;
    TellFollowers(user);
}

void ChatService::TellFollowers(const std::string& user) {
    const auto followers = followers_.find(user);
    if (followers == followers_.end()) return;
    Writer w = Start(FromRelay::ChatStatus);
    w.U8(1);
    w.Str(user);
    w.U8(StateOf(user));
    for (const std::string& follower : followers->second)
        if (const auto it = users_.find(follower); it != users_.end())
            send_(it->second.client, w.bytes());
}

void ChatService::Disconnect(ClientId client) {
    const auto it = byClient_.find(client);
    if (it == byClient_.end()) return;
    // A copy, since erasing the entry destroys the string it refers to.
    const std::string user = it->second;
    byClient_.erase(it);
    if (const auto u = users_.find(user); u != users_.end()) {
        Unfollow(user, u->second);
        users_.erase(u);
    }
    identity_->Forget(user);
    // Must follow the erase from users_: StateOf then finds no entry, and the followers are told
    // offline.
    TellFollowers(user);
}

} // namespace relay
