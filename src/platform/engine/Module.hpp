#pragma once

namespace engine {

// A layer that the frame loop drives (physics, rendering, audio, network polling).
// Hooks run in this order each frame: PumpEvents (before the frame's input is read), BeginFrame,
// FixedStep per physics step (after the behaviours' FixedUpdate), Render (after LateUpdate),
// EndFrame (after destroyed objects are freed and a pending scene load is applied).
class Module {
  public:
    virtual ~Module() = default;
    virtual void PumpEvents() {}
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

} // namespace engine
