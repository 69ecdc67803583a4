/*
 * Replaces an image's sprite with a downloaded picture at scene start, going from index to file
 * name to local path to decoded sprite.
 */
#include "services/LoadTexture.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Sprite.hpp"
#include "services/RemoteImageDownloader.hpp"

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
    // The path is still empty before Start or when the index has no name.
    if (!img || filePath.empty()) return false;
    if (!RemoteImageDownloader::IsPicturePresent(filePath)) {
        engine::Debug::Log("File not exist:  " + filePath.string());
        return false;
    }
    // Decoded into a local first, so a broken file leaves the current sprite in place.
    auto picture = engine::Sprite::LoadPng(filePath);
    if (!picture) return false;
    img->sprite = std::move(picture);
    return true;
}
