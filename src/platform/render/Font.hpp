#pragma once

#include <memory>
#include <string>

namespace engine {

// A font asset named by its file path (a TrueType or OpenType file). Loading only records
// the path: the window backend opens the face lazily, once per pixel size, and headless runs
// never open it. Loads of the same path share one asset.
class Font {
  public:
    explicit Font(std::string path) : path_(std::move(path)) {}

    static std::shared_ptr<const Font> Load(const std::string& path);
    // The bold display font used where a text names none (League Spartan Bold, or DejaVu
    // Sans Bold where it is missing).
    static std::shared_ptr<const Font> Default();

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace engine
