/*
 * Creates the shared liveness flag and clears it on destruction.
 */
#include "platform/engine/Object.hpp"

namespace engine {

Object::Object() : life_(std::make_shared<LifeToken>()) {}

Object::~Object() {
    life_->alive = false;
}

} // namespace engine
