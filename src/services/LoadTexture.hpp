#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Image.hpp"

#include <filesystem>

// On a campaign map picture: when the scene opens, shows the downloaded full picture in
// place of the built-in one. A missing or damaged file keeps the built-in picture; a damaged
// one is removed and fetched again.
class LoadTexture : public engine::Behaviour {
  public:
    // Scene data: the picture's index among RemoteImageDownloader's names.
    int remoteDownloaderIndex = 0;

    engine::Ref<engine::Image> img;
    std::filesystem::path filePath;

    // Returns whether the downloaded picture is shown.
    bool ChangeTexture();

  protected:
    void Start() override;
};
