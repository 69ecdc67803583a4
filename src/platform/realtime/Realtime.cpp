/*
 * Joins the game to the relay client. The static calls forward to the one module's client, while
 * the client's events come back through the On methods, which update the view table and then pass
 * the event to the active RealtimeBehaviours. Views are kept by id in views_; a view under
 * construction gets its id, owner and template through pendingView_, which is set just before the
 * template is built and cleared after. Peer messages are matched to a view, and calls, streams and
 * instantiations must also pass Accepts before they take effect. EndFrame streams this client's
 * own views and flushes the client, each at its own rate.
 */
#include "platform/realtime/Realtime.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/World.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/realtime/RealtimeBehaviour.hpp"
#include "relay/Protocol.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

relay::Vec3f ToWire(Vector3 v) {
    return {v.x, v.y, v.z};
}
relay::Quatf ToWire(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

} // namespace

Realtime::Realtime() : client_(*this) {}

Realtime::~Realtime() = default;

Realtime& Realtime::Get() {
    return FindOrAddModule<Realtime>();
}

std::optional<std::pair<std::string, std::uint16_t>> Realtime::ParseAddress(std::string_view text) {
    // The last colon splits the text, so a host may contain colons itself; a colon at position 0
    // would leave the host empty.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::uint16_t port = 0;
    const std::string_view digits = text.substr(colon + 1);
    // from_chars fails on no digits and on a number above 65535, and the ptr test refuses trailing
    // text such as "7350x".
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (ec != std::errc{} || ptr != digits.data() + digits.size() || port == 0) return std::nullopt;
    return std::pair{std::string(text.substr(0, colon)), port};
}

bool Realtime::ConnectUsingSettings(std::string_view gameVersion) {
    const std::string setting = Config::Get(kRelaySetting, kDefaultRelay);
    auto address = ParseAddress(setting);
    if (!address) {
        Debug::LogWarning(std::string(kRelaySetting) + " is not host:port; using " +
                          std::string(kDefaultRelay));
        // The result is dereferenced below without another test, so kDefaultRelay must itself stay
        // a valid host:port.
        address = ParseAddress(kDefaultRelay);
    }
    Realtime& rt = Get();
    return rt.client_.Connect(address->first, address->second, std::string(gameVersion),
                              rt.client_.nickName());
}

void Realtime::Disconnect() {
    Get().client_.Disconnect();
}
bool Realtime::IsConnected() {
    return Get().client_.isConnected();
}
bool Realtime::IsConnectedAndReady() {
    return Get().client_.isConnectedAndReady();
}
bool Realtime::InLobby() {
    return Get().client_.inLobby();
}
bool Realtime::JoinLobby() {
    return Get().client_.JoinLobby();
}
int Realtime::CountOfRooms() {
    return Get().client_.listedRooms();
}
bool Realtime::JoinRandomRoom() {
    return Get().client_.JoinRandomRoom();
}
bool Realtime::CreateRoom(std::string_view name, bool visible, int maxPlayers) {
    // Clamped while still an int: casting 300 straight to uint8_t would give 44. Zero and negative
    // counts become 1.
    const int max = std::clamp(maxPlayers, 1, int{relay::kMaxPlayersPerRoom});
    return Get().client_.CreateRoom(std::string(name), visible, static_cast<std::uint8_t>(max));
}
bool Realtime::JoinRoom(std::string_view name) {
    return Get().client_.JoinRoom(std::string(name));
}
bool Realtime::LeaveRoom() {
    return Get().client_.LeaveRoom();
}
bool Realtime::InRoom() {
    return Get().client_.inRoom();
}
const RealtimeRoom* Realtime::CurrentRoom() {
    RealtimeClient& c = Get().client_;
    // The pointer leads into the client's own room object, so callers should ask again rather than
    // keep it.
    return c.inRoom() ? &c.room() : nullptr;
}
void Realtime::SetRoomOpen(bool open) {
    RealtimeClient& c = Get().client_;
    // The client sets both flags at once, so the current visibility is passed back to leave it
    // unchanged.
    if (c.inRoom()) c.SetRoomFlags(open, c.room().visible);
}
void Realtime::SetRoomFlags(bool open, bool visible) {
    RealtimeClient& c = Get().client_;
    if (c.inRoom()) c.SetRoomFlags(open, visible);
}
bool Realtime::IsMasterClient() {
    return Get().client_.isMasterClient();
}
int Realtime::OtherPlayersCount() {
    RealtimeClient& c = Get().client_;
    return c.inRoom() ? std::max(0, c.room().playerCount() - 1) : 0;
}
std::uint32_t Realtime::LocalActor() {
    return Get().client_.actor();
}
std::string Realtime::NickName() {
    return Get().client_.nickName();
}
void Realtime::SetNickName(std::string_view name) {
    Get().client_.SetNickName(std::string(name));
}
double Realtime::Time() {
    return Get().client_.serverTime();
}
bool Realtime::IsMessageQueueRunning() {
    return Get().client_.messageQueueRunning();
}
void Realtime::SetMessageQueueRunning(bool running) {
    Get().client_.SetMessageQueueRunning(running);
}
void Realtime::SetSendRate(int perSecond) {
    // The lower limit of 1 matters because EndFrame divides by this rate.
    Get().sendRate_ = std::clamp(perSecond, 1, 120);
}
void Realtime::SetSerializationRate(int perSecond) {
    Get().serializationRate_ = std::clamp(perSecond, 1, 120);
}
int Realtime::SerializationRate() {
    return Get().serializationRate_;
}
void Realtime::SetBackgroundTimeout(float seconds) {
    Get().backgroundTimeout_ = seconds;
}
float Realtime::BackgroundTimeout() {
    return Get().backgroundTimeout_;
}

GameObject& Realtime::Instantiate(std::string_view templatePath, Vector3 position,
                                  Quaternion rotation, int group) {
    Realtime& rt = Get();
    const Template* t = Resources::Load(templatePath);
    if (!t) throw std::runtime_error("no network template " + std::string(templatePath));
    const std::uint32_t view = rt.NextViewId();
    // Must be set before the template is built: engine::Instantiate takes no view id, so the
    // details wait here for TakePendingView.
    rt.pendingView_ = PendingView{view, rt.client_.actor(), std::string(templatePath)};
    GameObject& go = engine::Instantiate(*t, position, rotation);
    // If nothing took the pending view, leaving it would give this id to the next object built.
    rt.pendingView_.reset();
    // Sent only after the local build, so a template that throws while being built is never
    // announced to the peers.
    rt.client_.SendInstantiate(view, std::string(templatePath), ToWire(position), ToWire(rotation),
                               static_cast<std::uint8_t>(group));
    return go;
}

void Realtime::Destroy(GameObject& object) {
    // Nothing is sent from here; the message to the peers goes out in Forget, when the owner's
    // view is taken off the table.
    engine::Destroy(object);
}

void Realtime::RemoveRPCs(const NetworkView& view) {
    Get().client_.RemoveBufferedRpcs(view.viewId());
}

void Realtime::FindFriends(std::span<const std::string> ids) {
    Get().client_.FindFriends(ids);
}

const std::optional<std::vector<FoundFriend>>& Realtime::FoundFriends() {
    return Get().client_.foundFriends();
}

void Realtime::LoadLevel(std::string_view scene) {
    SceneManager::LoadScene(scene);
}

std::uint32_t Realtime::NextViewId() {
    const std::uint32_t base = client_.actor() * relay::kViewsPerActor;
    for (std::uint32_t tries = 0; tries < relay::kViewsPerActor; ++tries) {
        // Steps through 1 to kViewsPerActor - 1 and wraps: with 1000, 0 gives 1 and 999 gives 1
        // again. Number 0 never comes up, which PeerRules::Check would refuse. Going on from the
        // last number, instead of taking the lowest free one, puts off the reuse of an id just
        // released.
        lastViewNumber_ = lastViewNumber_ % (relay::kViewsPerActor - 1) + 1;
        if (!FindView(base + lastViewNumber_)) return base + lastViewNumber_;
    }
    throw std::runtime_error("every network view id is in use");
}

std::optional<Realtime::PendingView> Realtime::TakePendingView() {
    // Handing it over also empties it, so one pending id reaches only one taker.
    return std::exchange(pendingView_, std::nullopt);
}

int Realtime::RefusedCount() {
    return Get().refused_;
}

bool Realtime::Accepts(const RoomMessage& m, const NetworkView* view) {
    static const std::string kNoTemplate;
    std::optional<std::string> why;
    // A call on an instantiated view must come from the view's owner, and this is tested before
    // the table. Calls on scene views have no such owner test and depend on the rules alone, where
    // masterOnly can restrict them.
    if (m.kind == RoomMessage::Kind::Rpc && view && !view->isSceneView() &&
        view->ownerActor() != m.actor)
        why = "a call on a view of another actor";
    else
        why = rules_.Check(m, view ? view->templateName() : kNoTemplate,
                           {client_.serverTime(), client_.room().masterActor});
    if (!why) return true;
    ++refused_;
    // insert reports false for an actor already in the set, so every refusal is counted but a peer
    // that keeps sending bad messages fills one log line.
    if (refusedPeers_.insert(m.actor).second)
        Debug::LogWarning("refused from actor " + std::to_string(m.actor) + ": " + m.name + ", " +
                          *why);
    return false;
}

void Realtime::Register(NetworkView& view) {
    views_[view.viewId()] = Ref<NetworkView>(view);
}

void Realtime::Forget(NetworkView& view) {
    auto it = views_.find(view.viewId());
    // The id may by now belong to a newer view, as Register overwrites the entry. It is erased
    // only when it is dead or still refers to this view.
    if (it != views_.end() && (!it->second || it->second.get() == &view)) views_.erase(it);
    // Only the owner announces the end of an instantiated view. Removing a copy of a peer's object
    // therefore sends nothing back, and neither does clearing up outside a room.
    if (view.isSceneView() || view.ownerActor() != client_.actor() || !client_.inRoom()) return;
    client_.SendDestroy(view.viewId());
}

NetworkView* Realtime::FindView(std::uint32_t view) const {
    auto it = views_.find(view);
    return it == views_.end() ? nullptr : it->second.get();
}

void Realtime::BeginFrame() {
    client_.Service();
}

void Realtime::EndFrame() {
    // Unscaled time keeps the network rates steady when the game slows or pauses its own clock.
    const double dt = engine::Time::unscaledDeltaTime();
    serializeClock_ += dt;
    sendClock_ += dt;
    if (serializeClock_ >= 1.0 / serializationRate_) {
        // Keeps the remainder but drops whole missed ticks: at 10 per second a clock of 0.35 runs
        // one tick and leaves 0.05, so a long frame causes no burst.
        serializeClock_ = std::fmod(serializeClock_, 1.0 / serializationRate_);
        std::vector<NetValue> values;
        for (auto& [id, ref] : views_) {
            NetworkView* view = ref.get();
            // Peers' copies are written by their owners, and scene views are not streamed at all,
            // even by the master.
            if (!view || !view->isMine() || view->isSceneView()) continue;
            values.clear();
            if (view->WriteStream(values)) client_.SendStream(id, values);
        }
    }
    // Comes after the stream tick, so when both are due in one frame the flush follows the new
    // values.
    if (sendClock_ >= 1.0 / sendRate_) {
        sendClock_ = std::fmod(sendClock_, 1.0 / sendRate_);
        client_.Flush();
    }
}

template <class Fn> void Realtime::Tell(Fn&& fn) {
    for (RealtimeBehaviour* b : FindObjectsOfType<RealtimeBehaviour>()) {
        if (!b->isActiveAndEnabled()) continue;
        // Caught for each behaviour separately, so one that throws does not keep the event from
        // the rest.
        try {
            fn(*b);
        } catch (const std::exception& e) {
            World::Current().ReportError(std::string("realtime callback of ") +
                                         b->gameObject().name + ": " + e.what());
        }
    }
}

void Realtime::OnConnectedToMaster() {
    Tell([](RealtimeListener& l) { l.OnConnectedToMaster(); });
}
void Realtime::OnJoinedLobby() {
    Tell([](RealtimeListener& l) { l.OnJoinedLobby(); });
}
void Realtime::OnRoomListUpdate(int listedRooms) {
    Tell([&](RealtimeListener& l) { l.OnRoomListUpdate(listedRooms); });
}
void Realtime::OnJoinedRoom() {
    // Numbering and the record of logged peers start afresh with each room, because both depend on
    // actor numbers.
    lastViewNumber_ = 0;
    refusedPeers_.clear();
    Tell([](RealtimeListener& l) { l.OnJoinedRoom(); });
}
void Realtime::OnCreateRoomFailed(int failure) {
    Tell([&](RealtimeListener& l) { l.OnCreateRoomFailed(failure); });
}
void Realtime::OnJoinRoomFailed(int failure) {
    Tell([&](RealtimeListener& l) { l.OnJoinRoomFailed(failure); });
}
void Realtime::OnJoinRandomFailed() {
    Tell([](RealtimeListener& l) { l.OnJoinRandomFailed(); });
}
void Realtime::OnLeftRoom() {
    // With allActors true the actor argument is ignored. The copies are destroyed before the
    // behaviours are told, and OnPlayerLeftRoom keeps the same order.
    DestroyCopies(0, true);
    Tell([](RealtimeListener& l) { l.OnLeftRoom(); });
}
void Realtime::OnPlayerEnteredRoom(const RealtimePlayer& player) {
    Tell([&](RealtimeListener& l) { l.OnPlayerEnteredRoom(player); });
}
void Realtime::OnPlayerLeftRoom(const RealtimePlayer& player) {
    DestroyCopies(player.actor, false);
    Tell([&](RealtimeListener& l) { l.OnPlayerLeftRoom(player); });
}
void Realtime::OnMasterClientSwitched(std::uint32_t actor) {
    Tell([&](RealtimeListener& l) { l.OnMasterClientSwitched(actor); });
}
void Realtime::OnDisconnected() {
    Tell([](RealtimeListener& l) { l.OnDisconnected(); });
}

void Realtime::DestroyCopies(std::uint32_t actor, bool allActors) {
    for (auto& [id, ref] : views_) {
        NetworkView* view = ref.get();
        // Scene views belong to the scene rather than to a player, so they outlast players leaving
        // and the room itself.
        if (!view || view->isSceneView()) continue;
        if (allActors || view->ownerActor() == actor) engine::Destroy(view->gameObject());
    }
}

void Realtime::OnRoomMessage(const RoomMessage& m) {
    try {
        switch (m.kind) {
        case RoomMessage::Kind::Instantiate: {
            // An id already in use wins over the message, so a repeated Instantiate is dropped
            // without counting as refused. Accepts runs before the load, so a template name from a
            // peer is looked up only once the rules allow it.
            if (FindView(m.view) || !Accepts(m, nullptr)) return;
            const Template* t = Resources::Load(m.name);
            if (!t) return;
            // The owner is the sender of the message; the later owner tests for calls, streams and
            // removal compare against it.
            pendingView_ = PendingView{m.view, m.actor, m.name};
            engine::Instantiate(*t, {m.position.x, m.position.y, m.position.z},
                                {m.rotation.x, m.rotation.y, m.rotation.z, m.rotation.w});
            pendingView_.reset();
            return;
        }
        case RoomMessage::Kind::Destroy:
            // Only the owner can remove its object; an unknown id or another sender is ignored
            // without being counted.
            if (NetworkView* view = FindView(m.view); view && view->ownerActor() == m.actor)
                engine::Destroy(view->gameObject());
            return;
        case RoomMessage::Kind::Rpc:
            if (NetworkView* view = FindView(m.view); view && Accepts(m, view))
                view->Receive(m.name, {m.actor, m.values});
            return;
        case RoomMessage::Kind::Stream:
            // Accepts tests ownership only for calls, so a stream needs the test here; a stream
            // from someone else is dropped uncounted.
            if (NetworkView* view = FindView(m.view);
                view && view->ownerActor() == m.actor && Accepts(m, view)) {
                // ReadStream takes a non-const vector and the message is const, hence the copy.
                std::vector<NetValue> values = m.values;
                view->ReadStream(values);
            }
            return;
        }
    } catch (const std::exception& e) {
        // A throw during the build skips the reset above; without this one the next object built
        // could take the failed object's id and owner.
        pendingView_.reset();
        World::Current().ReportError(std::string("realtime message ") + m.name + ": " + e.what());
    }
}

} // namespace engine
