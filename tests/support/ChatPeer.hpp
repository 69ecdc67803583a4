#pragma once

#include "platform/realtime/ChatClient.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A chat user on the relay outside the game, and what its client reported.
struct ChatPeer : engine::ChatListener {
    engine::ChatClient client{*this};
    int connected = 0, disconnected = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    std::map<std::string, int> statuses;
    std::vector<std::string> debug;

    void OnChatConnected() override { ++connected; }
    void OnChatDisconnected() override { ++disconnected; }
    void DebugReturn(const std::string& message) override { debug.push_back(message); }
    void OnPrivateMessage(const std::string& sender, const std::string& message) override {
        messages.emplace_back(sender, message);
    }
    void OnStatusUpdate(const std::string& user, int status) override { statuses[user] = status; }
};

// Services the peers until the condition holds or five seconds pass; whether it came true.
inline bool ServeChat(std::initializer_list<ChatPeer*> peers, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        for (ChatPeer* p : peers)
            p->client.Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace testing_support
