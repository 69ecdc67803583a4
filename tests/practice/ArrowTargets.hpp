#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <string>

// What a practice arrow meets: only a plain part under the opponent's root stops it, not its
// bow, not a platform, nothing loose or under another root.
struct ArrowTargetCase {
    const char* rootTag; // "" for a part with no parent
    const char* partTag;
    bool sticks;

    std::string Name() const { return std::string(rootTag) + "/" + partTag; }
};

inline constexpr ArrowTargetCase kArrowTargetCases[] = {{"Enemy", "EnemyBow", false},
                                                        {"Enemy", "Platform", false},
                                                        {"", "Untagged", false},
                                                        {"Player", "Untagged", false},
                                                        {"Enemy", "Untagged", true}};

// A still, solid part at a place, tagged as the case says, under a root of the case's tag.
struct ArrowTarget {
    engine::GameObject* root = nullptr;
    engine::GameObject* part = nullptr;

    // What to destroy to take it all away.
    engine::GameObject& whole() const { return root ? *root : *part; }
};

inline ArrowTarget PlaceArrowTarget(const ArrowTargetCase& c, const engine::Vector3& at) {
    ArrowTarget target;
    if (*c.rootTag) {
        target.root = &engine::GameObject::Create("target");
        target.root->tag = c.rootTag;
        target.root->transform().SetPosition(at);
    }
    target.part =
        &engine::GameObject::Create("part", target.root ? &target.root->transform() : nullptr);
    target.part->tag = c.partTag;
    target.part->transform().SetPosition(at);
    target.part->AddComponent<engine::Rigidbody2D>().SetIsKinematic(true);
    target.part->AddComponent<engine::BoxCollider2D>().SetSize({0.3f, 1.0f});
    return target;
}
