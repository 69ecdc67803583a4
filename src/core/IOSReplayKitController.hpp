#pragma once

#include "core/SingletonBehaviour.hpp"

// Stands for another platform's screen recorder; nothing to do on this one.
class IOSReplayKitController : public SingletonBehaviour<IOSReplayKitController> {};
