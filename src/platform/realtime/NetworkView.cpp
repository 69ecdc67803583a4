/*
 * Gives an object its network identity and links its components to the realtime session. Awake
 * settles the id and owner and registers the view; Receive then picks a handler by method name,
 * while ReadStream and WriteStream pass one shared value list through the observers in the order
 * they were added.
 */
#include "platform/realtime/NetworkView.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/realtime/Realtime.hpp"

namespace engine {

bool NetworkView::isMine() const {
    // A scene view has no owner of its own (Awake assigns 0), so it follows whichever client is
    // master at the time of the call.
    if (!instantiated_) return Realtime::IsMasterClient();
    return owner_ == Realtime::LocalActor();
}

void NetworkView::Assign(std::uint32_t view, std::uint32_t owner, bool instantiated,
                         std::string templateName) {
    viewId_ = view;
    owner_ = owner;
    instantiated_ = instantiated;
    templateName_ = std::move(templateName);
}

void NetworkView::Awake() {
    Realtime& rt = Realtime::Get();
    // The pending entry must be in place before Awake runs, or the object takes the scene view
    // path.
    if (auto pending = rt.TakePendingView())
        Assign(pending->view, pending->owner, true, std::move(pending->templateName));
    else
        Assign(sceneViewId, 0, false);
    if (viewId_ == 0) return;
    rt.Register(*this);
    registered_ = true;
}

void NetworkView::OnDestroy() {
    if (registered_) Realtime::Get().Forget(*this);
}

void NetworkView::RPC(std::string_view method, RpcTarget target, std::vector<NetValue> args) {
    Realtime::Get().client().SendRpc(viewId_, std::string(method),
                                     target == RpcTarget::OthersBuffered, args);
}

void NetworkView::RegisterRpc(std::string method, std::function<void(const RpcCall&)> handler) {
    handlers_[std::move(method)] = std::move(handler);
}

void NetworkView::Observe(Behaviour& component, StreamObserver& observer) {
    // The observer is held as a plain pointer and called only while the component's Ref holds, so
    // it must live as long as the component.
    observed_.push_back({Ref<Behaviour>(component), &observer});
}

void NetworkView::Receive(const std::string& method, const RpcCall& call) {
    auto it = handlers_.find(method);
    if (it != handlers_.end() && IsAlive()) it->second(call);
}

void NetworkView::ReadStream(std::vector<NetValue>& values) {
    RealtimeStream stream(values, false);
    for (auto& o : observed_)
        if (o.component) o.observer->OnSerializeView(stream);
}

bool NetworkView::WriteStream(std::vector<NetValue>& values) {
    RealtimeStream stream(values, true);
    for (auto& o : observed_)
        if (o.component && o.component->isActiveAndEnabled()) o.observer->OnSerializeView(stream);
    return !values.empty();
}

} // namespace engine
