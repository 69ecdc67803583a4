#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace engine {

// Rasterises SVG pictures into surfaces on a thread of its own, in the order asked. Textures
// are made from the surfaces on the painting thread (SDL's renderer belongs to it).
class SvgRasterWorker {
  public:
    using Key = std::tuple<std::string, int>; // picture file, scale step
    struct Finished {
        Key key;
        SDL_Surface* surface = nullptr; // owned by the taker; nullptr when unreadable
    };

    SvgRasterWorker();
    ~SvgRasterWorker();
    SvgRasterWorker(const SvgRasterWorker&) = delete;
    SvgRasterWorker& operator=(const SvgRasterWorker&) = delete;

    // Asks for the picture at w x h pixels, unless that key is already asked for.
    void Submit(const Key& key, std::shared_ptr<const std::vector<char>> svg, int w, int h);
    // Whether the key is asked for and not yet taken.
    bool Pending(const Key& key) const;
    // Every picture finished since the last call.
    std::vector<Finished> TakeFinished();
    // The surface of one asked-for key, taken out of the queue (the caller rasterises it
    // then) or waited for while the thread works on it. nullopt: not asked for.
    struct Claim {
        bool queued = false;            // still queued: removed, the caller does the work
        SDL_Surface* surface = nullptr; // finished (or waited for)
    };
    std::optional<Claim> ClaimKey(const Key& key);

    // Rasterises on the calling thread; nullptr when the picture cannot be read.
    static SDL_Surface* Rasterise(const std::vector<char>& svg, int w, int h);

  private:
    struct Job {
        Key key;
        std::shared_ptr<const std::vector<char>> svg;
        int w = 0, h = 0;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> queue_;
    std::optional<Key> working_;
    std::map<Key, SDL_Surface*> finished_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace engine
