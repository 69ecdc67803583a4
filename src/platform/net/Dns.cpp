/*
 * Resolves a host name to IPv4 addresses within a time limit by running the blocking system
 * resolver on a detached thread. Caller and thread share a Lookup, whose mutex guards the answer
 * and whose condition variable tells when it is there. Whichever side lets go last frees it.
 */
#include "platform/net/Dns.hpp"

#include <arpa/inet.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace engine {
namespace {

struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    Dns::Result result;
};

Dns::Result Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type is asked for because getaddrinfo otherwise lists an address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    Dns::Result result;
    if (const int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &list); code != 0) {
        result.error = gai_strerror(code);
        return result;
    }
    for (const addrinfo* a = list; a; a = a->ai_next)
        if (a->ai_family == AF_INET)
            result.addresses.push_back(
                {ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr)});
    ::freeaddrinfo(list);
    if (result.addresses.empty())
        result.error = "no IPv4 address";
    else
        result.status = Dns::Result::Status::Ok;
    return result;
}

} // namespace

Dns::Result Dns::ResolveIPv4(const std::string& host, std::chrono::milliseconds timeout) {
    // Shared ownership matters here: after a time-out the thread still writes into the Lookup,
    // which would be gone if it lived on this stack.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        Result result = Resolve(host);
        std::lock_guard lock(lookup->mutex);
        lookup->result = std::move(result);
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->finished.wait_for(lock, timeout, [&] { return lookup->done; })) {
        Result timedOut;
        timedOut.status = Result::Status::TimedOut;
        timedOut.error = "name lookup timed out";
        return timedOut;
    }
    return std::move(lookup->result);
}

} // namespace engine
