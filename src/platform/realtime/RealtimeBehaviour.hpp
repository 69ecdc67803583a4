#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/realtime/RealtimeTypes.hpp"

namespace engine {

// A behaviour the realtime layer calls back (every live, active one), inside the frame step
// before Update. Override the callbacks it needs; each is the listener call of that name.
class RealtimeBehaviour : public Behaviour, public RealtimeListener {};

} // namespace engine
