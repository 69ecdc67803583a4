#pragma once

#include "platform/engine/Transform.hpp"

#include <string_view>

class LobyFriends;

// The lobby's friends panel and its invitation popups.
namespace FriendsPanel {
inline constexpr std::string_view kRowTemplate = "Multi/FaceFriendRow";
void RegisterTemplates();
void Build(engine::Transform& canvas, LobyFriends& friends);
} // namespace FriendsPanel
