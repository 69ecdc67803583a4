#pragma once

#include "platform/realtime/RealtimeTypes.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// The values of one stream update of one view: the owner writes them at a serialization
// tick, the copies read them in the same order. A read of a missing value or of another
// type gives nothing.
class RealtimeStream {
  public:
    explicit RealtimeStream(std::vector<NetValue>& values, bool writing)
        : values_(values), writing_(writing) {}

    bool isWriting() const { return writing_; }
    bool isReading() const { return !writing_; }
    template <class T> void SendNext(T value) {
        values_.emplace_back(std::in_place_type<T>, std::move(value));
    }
    template <class T> std::optional<T> ReceiveNext() {
        if (next_ >= values_.size()) return std::nullopt;
        const T* v = std::get_if<T>(&values_[next_++]);
        return v ? std::optional<T>(*v) : std::nullopt;
    }
    std::size_t count() const { return values_.size(); }

  private:
    std::vector<NetValue>& values_;
    bool writing_;
    std::size_t next_ = 0;
};

// A component whose state a network view streams.
class StreamObserver {
  public:
    virtual ~StreamObserver() = default;
    // Writing on the owner's copy at each serialization tick (writing nothing sends nothing);
    // reading on the other copies when an update arrives. Runs on the main thread.
    virtual void OnSerializeView(RealtimeStream& stream) = 0;
};

} // namespace engine
