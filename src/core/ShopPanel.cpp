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

bool ShopPanel::Build(engine::Transform& panel, std::function<void()> close) {
    if (!Registered()) return false;
    Registered()(panel, std::move(close));
    return true;
}
