/*
 * Holds a single builder in a function-local static, created on first use; registering again
 * replaces the earlier one.
 */
#include "core/ShopPanel.hpp"

#include <utility>

namespace {
ShopPanel::Builder& Registered() {
    static ShopPanel::Builder builder;
    return builder;
}
} // namespace

void ShopPanel::Register(Builder builder) {
    Registered() = std::move(builder);
}

void ShopPanel::Build(engine::Transform& panel, std::function<void()> close) {
    if (Registered()) Registered()(panel, std::move(close));
}
