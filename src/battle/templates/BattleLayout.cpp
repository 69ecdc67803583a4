/*
 * Adds spots of the figure rig to the player's root to get world positions.
 */
#include "battle/templates/BattleLayout.hpp"

#include "archery/FigureRig.hpp"

engine::Vector3 BattleLayout::PlayerBowPivot() {
    return kPlayerRoot + FigureRig::Get().KindOf("player").bow;
}

engine::Vector3 BattleLayout::PlayerQuiverTop() {
    return kPlayerRoot + FigureRig::Get().SpotOf("quiverTop").at;
}
