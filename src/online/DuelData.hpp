#pragma once

#include "online/DuelLooks.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class MultiSerializerScript;

namespace engine {
class Rigidbody2D;
}

// What the duel holds: its scene's objects and templates, the tuning, and the state of both
// figures, the scores and the flags. The controller owns it; its collaborators read and
// write it through the controller's DuelControl.
struct DuelData {
    // Scene data.
    engine::Ref<engine::GameObject> sureLeaveScreen;
    const engine::Template* botContPrefab = nullptr;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> playerNameText, enemyNameText;
    const engine::Template* playerPrefab = nullptr;
    const engine::Template* enemyPrefab = nullptr;
    engine::Ref<engine::GameObject> player, enemy;
    engine::Ref<engine::GameObject> playerBow, enemyBow, playerHead, enemyHead;
    // Bow objects for pull states 1-4, and where on its figure each side's bow sits.
    std::array<const engine::Template*, 4> playerBowPrefabs{}, enemyBowPrefabs{};
    engine::Vector3 playerBowLocal, enemyBowLocal;
    // Networked arrow templates by arrow kind (names the same on both clients).
    std::vector<std::string> arrowPrefabs;
    const engine::Template* playerStartArrow = nullptr;
    engine::Ref<engine::Slider> playerHealthSlider, enemyHealthSlider;
    engine::Ref<engine::Image> playerHealthSliderFill;
    engine::Gradient playerHealthSliderFillColor;
    engine::Ref<engine::Text> playerScoreText, enemyScoreText;
    engine::Ref<engine::GameObject> gameOverScreen;
    engine::Ref<engine::Text> gameOverText, coinEarnedText;
    engine::Ref<engine::GameObject> tickImage;
    engine::Ref<engine::GameObject> rematchScreen;
    engine::Ref<engine::Text> rematchText;
    DuelLooks looks;

    // Tuning.
    float arrowStartAnimTime = 1.0f;
    int rounds = 10;

    // Run-time state.
    int playerHealth = 100, enemyHealth = 100;
    int playerScore = 0, enemyScore = 0;
    engine::Vector3 playerPos, enemyPos;
    std::string arrowPrefab;
    engine::Ref<engine::GameObject> activeArrow;
    std::vector<engine::Ref<engine::GameObject>> playerArrows;
    engine::Ref<engine::GameObject> pstart;
    std::uint8_t bowState = 0;
    bool isGameOver = false, isGamePaused = false, isPlayerDying = false, isEnemyDying = false;
    int fixedCounter = 0;
    engine::Ref<MultiSerializerScript> ms;
    float playTimeStart = 0.0f;
    bool rematchRPCreceived = false, rematchAcceptedByEnemy = false;
    int enemyBowType = 0, enemyHelmetType = 0, enemyArmorType = 0, enemyArrowType = 0,
        enemyShieldType = 0;
    engine::Ref<engine::Rigidbody2D> lastShotEnemyPart, lastShotPlayerPart;
    std::string lastArrowName, lastEnemyArrowName;
};
