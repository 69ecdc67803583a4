/*
 * Gives the engine log an empty sink and turns its echo off.
 */
#include "FuzzLog.hpp"

#include "platform/engine/Log.hpp"

#include <string_view>

void QuietLog() {
    engine::Debug::SetSink([](std::string_view) {});
    engine::Debug::SetEcho(false);
}
