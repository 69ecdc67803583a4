#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/realtime/RealtimeStream.hpp"
#include "platform/realtime/RealtimeTypes.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The arguments of one received remote call. Arg gives nothing when the call has fewer
// arguments or one of another type, so a handler drops a call it cannot read.
struct RpcCall {
    std::uint32_t sender = 0;
    const std::vector<NetValue>& args;

    template <class T> const T* Arg(std::size_t i) const {
        return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
    }
};

enum class RpcTarget {
    Others,        // the other clients in the room now
    OthersBuffered // and every client that joins later, until the view is destroyed
};

// Makes its object known in the room under one view id: the owner's copy and the copies on
// the other clients. Network-instantiated objects get ids from the realtime layer; a scene
// object sets sceneViewId (below 1000) while its scene is built, the same on every client.
class NetworkView : public Behaviour {
  public:
    std::uint32_t sceneViewId = 0;

    std::uint32_t viewId() const { return viewId_; }
    std::uint32_t ownerActor() const { return owner_; }
    // Whether this client controls the object: its creator, or for a scene view the master.
    bool isMine() const;
    bool isSceneView() const { return instantiated_ == false; }
    // The template a network-instantiated view was created from; "" for a scene view.
    const std::string& templateName() const { return templateName_; }

    // A call of the method of that name on the view's copies on the other clients.
    void RPC(std::string_view method, RpcTarget target, std::vector<NetValue> args = {});
    // The method this view's copy runs when a call of that name arrives.
    void RegisterRpc(std::string method, std::function<void(const RpcCall&)> handler);
    // A component streamed by this view, in the order observed.
    void Observe(Behaviour& component, StreamObserver& observer);

    // Internal: the realtime layer's side.
    void Receive(const std::string& method, const RpcCall& call);
    void ReadStream(std::vector<NetValue>& values);
    bool WriteStream(std::vector<NetValue>& values);
    void Assign(std::uint32_t view, std::uint32_t owner, bool instantiated,
                std::string templateName = {});

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Observed {
        Ref<Behaviour> component;
        StreamObserver* observer = nullptr;
    };
    std::uint32_t viewId_ = 0;
    std::uint32_t owner_ = 0;
    bool instantiated_ = false;
    std::string templateName_;
    bool registered_ = false;
    std::unordered_map<std::string, std::function<void(const RpcCall&)>> handlers_;
    std::vector<Observed> observed_;
};

} // namespace engine
