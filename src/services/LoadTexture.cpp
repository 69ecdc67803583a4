/*
 * Replaces a map image's sprite with the file on disk, once, when the object starts. Start looks
 * up the image component and turns the index into a path; ChangeTexture then tests, decodes and
 * assigns. ChangeTexture relies on both fields and returns false while either is unset, so Start
 * must have run first.
 */
#include "services/LoadTexture.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Sprite.hpp"
#include "services/RemoteImageDownloader.hpp"

#include <system_error>

void LoadTexture::Start() {
    img = gameObject().GetComponent<engine::Image>();
    const std::string name = RemoteImageDownloader::GetFileName(remoteDownloaderIndex);
    if (name.empty()) {
        engine::Debug::LogWarning("no map picture " + std::to_string(remoteDownloaderIndex));
        return;
    }
    filePath = RemoteImageDownloader::LocalFile(name);
    // A drawing with no built-in form stays hidden until its download is there.
    if (!ChangeTexture() && img && !img->sprite) img->SetEnabled(false);
}

bool LoadTexture::ChangeTexture() {
    if (!img || filePath.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) {
        engine::Debug::Log("File not exist:  " + filePath.string());
        return false;
    }
    auto picture = engine::Sprite::LoadPng(filePath, RemoteImageDownloader::kMaxPicture);
    if (!picture) {
        // Kept earlier but no longer a whole picture: it goes, and comes again.
        if (RemoteImageDownloader* downloader = RemoteImageDownloader::instance())
            downloader->FetchAgain(remoteDownloaderIndex);
        else
            std::filesystem::remove(filePath, ec);
        return false;
    }
    // Assigned only after a successful decode, so on every false return the image keeps the sprite
    // it had.
    img->sprite = std::move(picture);
    return true;
}
