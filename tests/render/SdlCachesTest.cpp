/*
 * Exercises the sprite and text caches with a window on SDL's dummy driver. Prefetched sprites are
 * made on a background thread, so tests that need the result end frames and poll with a deadline;
 * text is set on Get, or ahead of time through Prefetch and WarmFor. Each cache is local to its
 * test and uses the renderer of the fixture's window, so it is gone before the window is.
 */
#include "support/Harness.hpp"

#include "platform/render/Font.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/SdlSpriteCache.hpp"
#include "platform/render/sdl/SdlTextCache.hpp"
#include "platform/render/sdl/SdlWindow.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace engine;
using testing_support::Harness;

namespace {

// The window backend's caches on SDL's offscreen video driver.
class SdlCachesTest : public ::testing::Test {
  protected:
    SdlCachesTest() {
        // Must be set before the window is made, as SDL chooses its driver when video starts. The
        // harness is already up by now, being a member with its own initialiser.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = std::make_unique<SdlWindow>(WindowOptions{"test", 320, 240, false});
    }
    // Ends frames until the picture is at hand (the background thread has finished).
    bool WaitReady(SdlSpriteCache& cache, const Sprite& sprite, float scale) {
        // The deadline keeps a picture that does not arrive from hanging the run; the final Ready
        // then returns false and the caller's assertion fails.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!cache.Ready(sprite, scale) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            cache.EndFrame();
        }
        return cache.Ready(sprite, scale);
    }
    Harness h{Harness::EngineOnly()};
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlCachesTest, PrefetchedPicturesArriveFromTheBackgroundAndStayUntilUnpinned) {
    SdlSpriteCache cache(window->renderer());
    const auto sprite = Sprite::Load("ui_button");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(cache.Ready(*sprite, 0.5f));
    cache.Prefetch(*sprite, 0.5f);
    ASSERT_TRUE(WaitReady(cache, *sprite, 0.5f));
    SDL_Texture* texture = cache.Get(*sprite, 0.5f);
    EXPECT_NE(texture, nullptr);

    // 700 frames outlast the time an unused picture is kept, as the second loop shows: the same
    // wait after Unpin, and the picture is gone.
    for (int i = 0; i < 700; ++i)
        cache.EndFrame();
    EXPECT_TRUE(cache.Ready(*sprite, 0.5f)) << "a picture asked for ahead is kept";
    cache.Unpin();
    for (int i = 0; i < 700; ++i)
        cache.EndFrame();
    EXPECT_FALSE(cache.Ready(*sprite, 0.5f)) << "once let go, an unused picture is freed";
}

TEST_F(SdlCachesTest, AnotherScaleShowsTheStepAtHandWhileItsOwnIsMadeInTheBackground) {
    SdlSpriteCache cache(window->renderer());
    const auto sprite = Sprite::Load("ui_button");
    ASSERT_TRUE(sprite);
    // With no other scale at hand to stand in, the first Get must itself deliver a picture.
    SDL_Texture* half = cache.Get(*sprite, 0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(cache.Get(*sprite, 0.8f), half) << "no stall: the picture at hand stands in";
    cache.Get(*sprite, 0.8f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    SDL_Texture* own = half;
    while (own == half && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cache.EndFrame();
        own = cache.Get(*sprite, 0.8f);
    }
    EXPECT_NE(own, half);
    EXPECT_NE(own, nullptr);
}

TEST_F(SdlCachesTest, APictureStillBeingMadeIsWaitedForOrTakenOver) {
    SdlSpriteCache cache(window->renderer());
    for (const char* name : {"menu_background", "splash_background", "ui_button"}) {
        const auto sprite = Sprite::Load(name);
        ASSERT_TRUE(sprite);
        cache.Prefetch(*sprite, 0.5f);
    }
    // Asked for at once: the last is still queued, the first perhaps being rasterised.
    EXPECT_NE(cache.Get(*Sprite::Load("ui_button"), 0.5f), nullptr);
    EXPECT_NE(cache.Get(*Sprite::Load("menu_background"), 0.5f), nullptr);
}

TEST_F(SdlCachesTest, OneLineIsMeasuredAsWideAsItIsSetAndPrefetchedTextIsSetBetweenFrames) {
    SdlTextCache texts(window->renderer());
    TextRun run;
    run.font = Font::Default();
    run.alignment = TextAnchor::MiddleLeft;
    for (const char* text : {"Play", "Online Duel", "12345", "Continue?"})
        for (int size : {14, 33, 61}) {
            run.text = text;
            run.pixelSize = size;
            // Measure is called before Get, when this text at this size has not yet been set.
            const Vector2 measured = texts.Measure(run);
            const SdlTextCache::Composed* set = texts.Get(run);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(measured,
                      (Vector2{static_cast<float>(set->width), static_cast<float>(set->height)}))
                << text << " at " << size;
        }
    run.text = "Game Over";
    run.pixelSize = 40;
    EXPECT_FALSE(texts.Ready(run));
    texts.Prefetch(run);
    // False here, together with Ready turning true, means that no prefetched text is left over
    // from the budget given.
    EXPECT_FALSE(texts.WarmFor(1000.0));
    EXPECT_TRUE(texts.Ready(run));
}

TEST_F(SdlCachesTest, AWrappedOutlinedTextHasItsOutlineJustAroundItsLines) {
    SdlTextCache cache(window->renderer());
    TextRun run;
    run.font = Font::Default();
    run.pixelSize = 24;
    run.outlinePixels = 3;
    for (const char* text : {"Log in to see your friends who play and invite them to a duel.",
                             "Two lines\nof text", "One line"}) {
        SCOPED_TRACE(text);
        run.text = text;
        // Just the first text passes 40 characters and gets a wrap width of 180; the second has
        // its own line break, and the third stays on one line.
        run.wrapWidth = std::string_view(text).size() > 40 ? 180.0f : 0.0f;
        const SdlTextCache::Composed* set = cache.Get(run);
        ASSERT_NE(set, nullptr);
        // None of these texts has a digit, so each is set as one piece; a counting line is split.
        ASSERT_EQ(set->pieces.size(), 1u);
        const SdlTextCache::Rendered& r = *set->pieces.front().rendered;
        ASSERT_NE(r.outline, nullptr);
        // Drawn 3 pixels up and left of the text, it must end 3 pixels past it on each side.
        EXPECT_EQ(r.outlineWidth, r.width + 2 * run.outlinePixels);
        EXPECT_EQ(r.outlineHeight, r.height + 2 * run.outlinePixels);
    }
}

TEST_F(SdlCachesTest, ACountingLineIsSetFromTheDigitsItShowedBefore) {
    SdlTextCache texts(window->renderer());
    TextRun run;
    run.font = Font::Default();
    run.pixelSize = 32;
    run.outlinePixels = 2;
    run.text = "Time: 00:12";
    const SdlTextCache::Composed* first = texts.Get(run);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->pieces.size(), 6u) << "\"Time: \", four digits and the colon";
    EXPECT_EQ(first->pieces.front().x, 0);
    for (size_t i = 1; i < first->pieces.size(); ++i)
        EXPECT_GT(first->pieces[i].x, first->pieces[i - 1].x);
    // Laying the line out in pieces must not change the width that Measure gives for the whole of
    // it.
    EXPECT_EQ(first->width, static_cast<int>(texts.Measure(run).x));
    EXPECT_NE(first->pieces.back().rendered->outline, nullptr);

    // 00:21 needs 0, 1 and 2, all set for 00:12, so it is ready without a Get of its own. 00:13
    // needs a 3, and one new digit is enough to make a line unready.
    run.text = "Time: 00:21"; // only digits already shown
    EXPECT_TRUE(texts.Ready(run)) << "nothing new to set";
    run.text = "Time: 00:13";
    EXPECT_FALSE(texts.Ready(run)) << "a 3 was never shown";
    run.text = "Game Over";
    texts.Prefetch(run);
    EXPECT_FALSE(texts.WarmFor(1000.0));
    EXPECT_TRUE(texts.Ready(run));
}

} // namespace
