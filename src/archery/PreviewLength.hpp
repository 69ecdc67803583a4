#pragma once

#include "core/ItemTypes.hpp"

#include <optional>
#include <span>

// How far the dotted trajectory preview reaches, by the equipment in use: the first
// matching row of Bow3 2.3, Bow4 4.6, Bow5 / SorcererBow / VelvaroBow 6.9, the HawkEye item
// 9.2, the Janissary / Bogatyr / Templar character 5.75; no preview otherwise.
//
// A variant states only what differs: the duel counts no items, PreviewLength{.hawkEye =
// false}.
struct PreviewLength {
    static constexpr float kUnit = 2.3f;

    // Whether the HawkEye item lengthens the preview.
    bool hawkEye = true;

    // The preview length in world units, or nothing when no preview is drawn.
    std::optional<float> For(BowType bow, CharacterType character,
                             std::span<const ItemType> items) const;
};
