#pragma once

#include "platform/engine/Module.hpp"

#include <memory>
#include <vector>

namespace engine {

class WebRequest;

// The frame loop's web transfers (libcurl multi interface): every frame, at BeginFrame,
// moves each running request on without blocking and completes the finished ones. Owned by
// the runtime; requests still running when it goes end as Aborted.
class WebTransfers final : public Module {
  public:
    WebTransfers();
    ~WebTransfers() override;

    // The current runtime's, added to it on first use (never from inside a module hook).
    static WebTransfers& Get();

    void Add(std::shared_ptr<WebRequest> request);
    void Remove(WebRequest& request);
    std::size_t running() const { return requests_.size(); }

    void BeginFrame() override;

  private:
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> requests_;
};

} // namespace engine
