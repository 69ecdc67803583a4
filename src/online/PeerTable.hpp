#pragma once

namespace engine {
class PeerRules;
}

// What the other client of a duel room may send: it creates only its serializer and its
// arrows, calls only the duel's and the lobby's methods, and every number it sends is finite
// and inside the field (the lobby's load time from the master only, near the present).
class PeerTable {
  public:
    // The figures stand and the arrows are nocked within this of the centre, in world units.
    static constexpr double kFigureBound = 10.0;
    // Arrows fly off the screen and fall below it before they go: the flight's bounds.
    static constexpr double kFlightBound = 100.0;
    static constexpr double kSpeedBound = 100.0;
    // A load time may lie this many seconds either side of the network time now.
    static constexpr double kLoadTimeWindow = 5.0;
    static constexpr unsigned kLongestText = 64;

    static void Install(engine::PeerRules& rules);
};
