/*
 * Handles the chat messages of relay clients: Handle reads one message in full, checks it, and
 * only then changes state or replies through send_. Logged-in users are held in two maps that
 * mirror each other, users_ by name and byClient_ by connection, so a log-in, a takeover and a
 * disconnect must change both. Follow links are kept by name apart from those maps and outlast a
 * disconnect; TellFollowers uses them to pass a new state to whichever followers are logged in.
 */
#include "relay/ChatService.hpp"

namespace relay {

namespace {

Writer Start(FromRelay kind) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

// Compares without stopping at the first difference, so timing tells nothing of the secret.
bool SameSecret(std::string_view a, std::string_view b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

} // namespace

const std::string* ChatService::UserOf(ClientId client) const {
    const auto it = byClient_.find(client);
    return it == byClient_.end() ? nullptr : &it->second;
}

std::uint8_t ChatService::StateOf(const std::string& user) const {
    const auto it = users_.find(user);
    return it == users_.end() ? kChatOffline : it->second.state;
}

bool ChatService::Handle(ClientId client, ToRelay kind, Reader& in) {
    switch (kind) {
    case ToRelay::ChatLogin: {
        std::string user = in.Str(kMaxPlayerName);
        std::string secret = in.Str(kMaxChatSecret);
        if (!in.ok() || !in.atEnd()) return false;
        Login(client, std::move(user), secret);
        return true;
    }
    case ToRelay::ChatState: {
        const std::uint8_t state = in.U8();
        // Offline (0) cannot be set by a client; it is what StateOf gives for a name missing from
        // users_.
        if (!in.ok() || !in.atEnd() || state < kChatHidden || state > kChatInRoom) return false;
        if (const std::string* user = UserOf(client)) SetState(*user, state);
        return true;
    }
    case ToRelay::ChatAddFriends: {
        const std::uint8_t n = in.U8();
        std::vector<std::string> friends;
        for (std::uint8_t i = 0; i < n && in.ok(); ++i)
            friends.push_back(in.Str(kMaxPlayerName));
        // The count is judged after reading, so a list of 201 names is read and then rejected
        // whole, before a follow is recorded.
        if (!in.ok() || !in.atEnd() || n > kMaxFriends) return false;
        const std::string* user = UserOf(client);
        if (!user) return true;
        for (const std::string& other : friends) {
            // The name need not have logged in yet, and adding it twice changes nothing in the
            // set; its current state is sent back either way.
            followers_[other].insert(*user);
            Writer w = Start(FromRelay::ChatStatus);
            w.Str(other);
            w.U8(StateOf(other));
            send_(client, w.bytes());
        }
        return true;
    }
    case ToRelay::ChatPrivate: {
        std::string target = in.Str(kMaxPlayerName);
        std::string text = in.Str(kMaxChatText);
        if (!in.ok() || !in.atEnd()) return false;
        const std::string* sender = UserOf(client);
        if (!sender) return true;
        Writer w = Start(FromRelay::ChatMessage);
        w.Str(*sender);
        w.Str(text);
        // The sender sees its own message too, as the chat services do.
        send_(client, w.bytes());
        const auto it = users_.find(target);
        // A target who is not logged in gets nothing and no error goes back; the client check
        // keeps a message to oneself from arriving twice.
        if (it != users_.end() && it->second.client != client) send_(it->second.client, w.bytes());
        return true;
    }
    case ToRelay::FindFriends: {
        const std::uint8_t n = in.U8();
        std::vector<std::string> ids;
        for (std::uint8_t i = 0; i < n && in.ok(); ++i)
            ids.push_back(in.Str(kMaxPlayerName));
        if (!in.ok() || !in.atEnd() || n > kMaxFriends) return false;
        Writer w = Start(FromRelay::FriendsFound);
        w.U8(n);
        for (const std::string& id : ids) {
            w.Str(id);
            const std::uint8_t state = StateOf(id);
            // Hidden users read as not online here: states 2 and 3 give 1, states 0 and 1 give 0.
            w.U8(state == kChatOnline || state == kChatInRoom ? 1 : 0);
        }
        send_(client, w.bytes());
        return true;
    }
    default:
        return false;
    }
}

void ChatService::Login(ClientId client, std::string user, const std::string& secret) {
    const auto known = secrets_.find(user);
    // A connection that is already logged in is refused too, so one client never holds two names.
    const bool refused = user.empty() || secret.empty() || UserOf(client) ||
                         (known != secrets_.end() && !SameSecret(known->second, secret));
    if (refused) {
        send_(client, Start(FromRelay::ChatRefused).bytes());
        return;
    }
    if (known == secrets_.end()) secrets_.emplace(user, secret);
    // A second log-in of the same user takes over from the first.
    if (const auto it = users_.find(user); it != users_.end()) byClient_.erase(it->second.client);
    // A user starts hidden, and followers are told nothing until the first ChatState that changes
    // this.
    users_[user] = {client, kChatHidden};
    byClient_[client] = user;
    Writer w = Start(FromRelay::ChatLoggedIn);
    w.Str(user);
    send_(client, w.bytes());
}

void ChatService::SetState(const std::string& user, std::uint8_t state) {
    auto it = users_.find(user);
    if (it == users_.end() || it->second.state == state) return;
    it->second.state = state;
    TellFollowers(user);
}

void ChatService::TellFollowers(const std::string& user) {
    const auto followers = followers_.find(user);
    if (followers == followers_.end()) return;
    Writer w = Start(FromRelay::ChatStatus);
    w.Str(user);
    w.U8(StateOf(user));
    for (const std::string& follower : followers->second)
        if (const auto it = users_.find(follower); it != users_.end())
            send_(it->second.client, w.bytes());
}

void ChatService::Disconnect(ClientId client) {
    const auto it = byClient_.find(client);
    // A connection whose user was taken over has no entry here, so its closing leaves the newer
    // log-in alone.
    if (it == byClient_.end()) return;
    const std::string user = it->second;
    byClient_.erase(it);
    // The user must be gone before TellFollowers runs, since StateOf then reads offline for the
    // status it sends.
    users_.erase(user);
    TellFollowers(user);
}

} // namespace relay
