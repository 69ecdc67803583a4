#pragma once

#include "core/SingletonBehaviour.hpp"

// Stands for another platform's games service; nothing to do on this one.
class GameCenterController : public SingletonBehaviour<GameCenterController> {};
