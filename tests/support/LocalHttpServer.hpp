#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

// A small HTTP/1.1 server on 127.0.0.1 and a free port, serving canned answers by path on a
// thread of its own, one connection at a time, each closed after its answer. With tls, it
// speaks HTTPS with a freshly made self-signed certificate for 127.0.0.1, which a verifying
// client refuses unless it trusts the file WriteCertificate writes.
class LocalHttpServer {
  public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0}; // before answering
        // Closes the connection after this many body bytes while announcing the whole body.
        std::size_t cutAfterBytes = std::string::npos;
        // Sends the body again and again, with no length announced, until the client leaves.
        bool endless = false;
        // More header lines, each ending in "\r\n".
        std::string extraHeaders = {};
    };

    explicit LocalHttpServer(bool tls = false);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (https with tls).
    std::string Url(const std::string& path) const;
    // With tls: writes the server's certificate (PEM) for a client to trust.
    void WriteCertificate(const std::filesystem::path& file) const;
    // Answers GET and HEAD of path; unknown paths get 404.
    void Route(const std::string& path, Response response);
    // Requests seen for path so far.
    int hits(const std::string& path) const;

  private:
    struct Tls;
    void Serve();
    void Handle(int client);

    bool tls_;
    std::unique_ptr<Tls> tlsState_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> hits_;
    std::thread thread_;
};

} // namespace testing_support
