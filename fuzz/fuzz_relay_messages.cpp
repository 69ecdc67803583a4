// The game's side of the relay: packets as the relay sends them reach the realtime client
// and the lobby's chat client of a running game (headless, on the lobby), are decoded and
// dispatched to the lobby, the room's objects and, once a load time passes, the duel.
// Input: records of u8 flags (1: for the chat, 2: run a frame after it), u16 length (little
// endian) and that many packet bytes.
#include "FuzzLog.hpp"

#include "app/Game.hpp"
#include "online/LobyFriends.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/render/null/NullRenderer.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace {

std::unique_ptr<engine::Runtime> runtime;

void Frame() {
    runtime->Frame();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    std::string dir = (std::filesystem::temp_directory_path() / "qf-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    engine::RuntimeOptions options;
    options.dataDir = dir;
    runtime = std::make_unique<engine::Runtime>(options);
    Game::AddLayers(*runtime, std::make_unique<engine::NullRenderer>());
    // Gone before the layers' own statics, which were made after it.
    std::atexit([] { runtime.reset(); });
    Game::Register();
    // Nothing answers here: every packet comes from the input.
    engine::Config::Set(engine::Realtime::kRelaySetting, "127.0.0.1:9");
    Game::Start(*runtime, "Lobby");
    Frame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (engine::SceneManager::GetActiveScene().name != "Lobby") {
        engine::SceneManager::LoadScene("Lobby");
        Frame();
    }
    engine::Realtime::Get().client().Disconnect();
    std::span<const std::uint8_t> input(data, size);
    while (input.size() >= 3) {
        const std::uint8_t flags = input[0];
        const std::size_t length =
            std::min<std::size_t>(input[1] | (std::size_t{input[2]} << 8), input.size() - 3);
        const auto packet = input.subspan(3, length);
        input = input.subspan(3 + length);
        if (flags & 1) {
            if (auto* friends = engine::FindObjectOfType<LobyFriends>();
                friends && friends->chatClient)
                friends->chatClient->Receive(packet);
        } else {
            engine::Realtime::Get().client().Receive(packet);
        }
        if (flags & 2) Frame();
    }
    Frame();
    return 0;
}
