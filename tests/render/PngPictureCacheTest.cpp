/*
 * Draws one 64 by 32 PNG from a temporary file at several scales and expects the same texture each
 * time, both straight after the first Get and after a hundred ended frames. A second texture made
 * in the background would show up in the last loop.
 */
#include "support/Harness.hpp"
#include "support/PngMaker.hpp"

#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/SdlSpriteCache.hpp"
#include "platform/render/sdl/SdlWindow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace engine;
using testing_support::Harness;
using testing_support::TempDir;

namespace {

TEST(PngPictureCache, APngIsDecodedOnceForEveryScaleItIsDrawnAt) {
    // SDL picks its video driver when video starts, so this must come before the window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h{Harness::EngineOnly()};
    SdlWindow window(WindowOptions{"test", 320, 240, false});
    TempDir dir;
    const auto file = dir.path() / "page.png";
    // The unnamed stream closes at the end of this statement, so the file is written out before
    // LoadPng reads it.
    std::ofstream(file, std::ios::binary) << testing_support::MakePng(64, 32, true);
    const auto sprite = Sprite::LoadPng(file, {4096, 4096});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), (Vector2{64.0f, 32.0f}));

    SdlSpriteCache cache(window.renderer());
    SDL_Texture* texture = cache.Get(*sprite, 0.5f);
    ASSERT_NE(texture, nullptr);
    for (const float scale : {0.1f, 1.0f, 3.0f})
        EXPECT_EQ(cache.Get(*sprite, scale), texture) << scale;
    // Nothing more is decoded in the background: each scale keeps the one texture.
    for (int frame = 0; frame < 100; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.EndFrame();
    }
    for (const float scale : {0.1f, 0.5f, 1.0f, 3.0f})
        EXPECT_EQ(cache.Get(*sprite, scale), texture) << scale;
}

} // namespace
