/*
 * Rasterises pictures on one background thread and hands the surfaces back under a single mutex. A
 * key moves from queue_ to working_ to finished_ and leaves when TakeFinished or ClaimKey takes
 * it, so it is in at most one of these places. Run does the slow drawing with the mutex released;
 * wake_ tells it of new work or of stopping, and done_ tells ClaimKey that a picture is ready.
 */
#include "platform/render/sdl/SvgRasterWorker.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <string_view>

namespace engine {

// thread_ is the last member declared, so the mutex, queue and flags that Run uses exist before
// the thread starts.
SvgRasterWorker::SvgRasterWorker() : thread_([this] { Run(); }) {}

SvgRasterWorker::~SvgRasterWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the picture in progress; queued jobs are dropped. Only after the join can
    // finished_ be walked without the lock.
    thread_.join();
    for (auto& [key, surface] : finished_)
        SDL_FreeSurface(surface);
}

SDL_Surface* SvgRasterWorker::Rasterise(const std::vector<char>& svg, int w, int h) {
    if (svg.empty()) return nullptr;
    // The stream reads svg in place without copying it, so svg must stay alive until the close
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // A PNG picture is drawn from its own pixels at any size.
    static constexpr std::string_view kPng = "\x89PNG";
    const bool png = svg.size() > kPng.size() && std::equal(kPng.begin(), kPng.end(), svg.begin());
    SDL_Surface* surface = png ? IMG_LoadTyped_RW(rw, 0, "PNG") : IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return surface;
}

void SvgRasterWorker::Submit(const Key& key, std::shared_ptr<const std::vector<char>> svg, int w,
                             int h) {
    {
        std::lock_guard lock(mutex_);
        if (working_ == key || finished_.contains(key) ||
            std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; }))
            return;
        // The shared pointer keeps the bytes alive while Run reads them outside the lock.
        queue_.push_back({key, std::move(svg), w, h});
    }
    wake_.notify_one();
}

bool SvgRasterWorker::Pending(const Key& key) const {
    std::lock_guard lock(mutex_);
    return working_ == key || finished_.contains(key) ||
           std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
}

std::vector<SvgRasterWorker::Finished> SvgRasterWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<Finished> out;
    out.reserve(finished_.size());
    // Ownership moves to the caller. The order is that of the keys, not of completion.
    for (auto& [key, surface] : finished_)
        out.push_back({key, surface});
    finished_.clear();
    return out;
}

std::optional<SvgRasterWorker::Claim> SvgRasterWorker::ClaimKey(const Key& key) {
    std::unique_lock lock(mutex_);
    const auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
    if (queued != queue_.end()) {
        queue_.erase(queued);
        return Claim{true, nullptr};
    }
    // Waiting releases the mutex, which lets Run store its result. A picture that failed yields a
    // claim with a null surface, unlike the nullopt of an unknown key.
    done_.wait(lock, [&] { return working_ != key; });
    const auto it = finished_.find(key);
    if (it == finished_.end()) return std::nullopt;
    Claim claim{false, it->second};
    finished_.erase(it);
    return claim;
}

void SvgRasterWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        working_ = job.key;
        lock.unlock();
        SDL_Surface* surface = Rasterise(*job.svg, job.w, job.h);
        lock.lock();
        // Cleared and stored under one lock, so Pending never sees the key missing in between.
        working_.reset();
        finished_[job.key] = surface;
        done_.notify_all();
    }
}

} // namespace engine
