#pragma once

#include "platform/engine/Vector2.hpp"

#include <array>

// Where the towns and the chest places stand on a map picture, in canvas units from its
// bottom left. The map pictures draw their roads through these points.
struct CampaignMapLayout {
    static constexpr float kWidth = 5720.0f;
    static constexpr float kHeight = 1080.0f;

    static constexpr std::array<engine::Vector2, 30> kTowns{{
        {250.0f, 604.0f},  {430.0f, 730.0f},  {610.0f, 680.0f},  {790.0f, 497.0f},
        {970.0f, 333.0f},  {1150.0f, 325.0f}, {1330.0f, 481.0f}, {1510.0f, 669.0f},
        {1690.0f, 733.0f}, {1870.0f, 618.0f}, {2050.0f, 422.0f}, {2230.0f, 307.0f},
        {2410.0f, 371.0f}, {2590.0f, 559.0f}, {2770.0f, 715.0f}, {2950.0f, 707.0f},
        {3130.0f, 543.0f}, {3310.0f, 360.0f}, {3490.0f, 310.0f}, {3670.0f, 436.0f},
        {3850.0f, 632.0f}, {4030.0f, 734.0f}, {4210.0f, 657.0f}, {4390.0f, 465.0f},
        {4570.0f, 319.0f}, {4750.0f, 341.0f}, {4930.0f, 513.0f}, {5110.0f, 691.0f},
        {5290.0f, 726.0f}, {5470.0f, 589.0f},
    }};

    static constexpr std::array<engine::Vector2, 12> kChestPlaces{{
        {150.0f, 330.0f},
        {600.0f, 270.0f},
        {1070.0f, 790.0f},
        {1660.0f, 270.0f},
        {2270.0f, 790.0f},
        {2760.0f, 270.0f},
        {3000.0f, 820.0f},
        {3700.0f, 800.0f},
        {4050.0f, 270.0f},
        {4620.0f, 790.0f},
        {5090.0f, 270.0f},
        {5600.0f, 330.0f},
    }};
};
