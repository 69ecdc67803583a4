/*
 * Calls Get() on each service and drops the result, since looking a module up is what adds a
 * missing one.
 */
#include "platform/sdk/OutsideServices.hpp"

#include "platform/net/WebTransfers.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/sdk/GamesService.hpp"
#include "platform/sdk/RemoteConfig.hpp"
#include "platform/sdk/SocialClient.hpp"

namespace engine {

void OutsideServices::Install() {
    WebTransfers::Get();
    AdNetwork::Get();
    RemoteConfig::Get();
    GamesService::Get();
    SocialClient::Get();
}

} // namespace engine
