/*
 * Drives many requests on one thread through a libcurl multi handle. Add puts a request's easy
 * handle in and keeps a shared owner in requests_, so the request lives on even if its callers
 * drop it. BeginFrame advances the transfers and takes finished ones out, and Remove takes one out
 * early. The list and the multi handle are changed together and must stay in step.
 */
#include "platform/net/WebTransfers.hpp"

#include "platform/net/FindOrAddModule.hpp"
#include "platform/net/WebRequest.hpp"

#include <algorithm>
#include <curl/curl.h>

namespace engine {

WebTransfers::WebTransfers() {
    // libcurl counts these calls; the cleanup in the destructor pairs with this one.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

WebTransfers::~WebTransfers() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& request : requests_) {
        curl_multi_remove_handle(multi, static_cast<CURL*>(request->easyHandle()));
        request->Fail(WebRequest::Result::Aborted, "aborted");
    }
    requests_.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

WebTransfers& WebTransfers::Get() {
    return FindOrAddModule<WebTransfers>();
}

void WebTransfers::Add(std::shared_ptr<WebRequest> request) {
    const CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(multi_),
                                                 static_cast<CURL*>(request->easyHandle()));
    if (code != CURLM_OK) {
        request->Fail(WebRequest::Result::ConnectionError, curl_multi_strerror(code));
        return;
    }
    requests_.push_back(std::move(request));
}

void WebTransfers::Remove(WebRequest& request) {
    const auto it = std::find_if(requests_.begin(), requests_.end(),
                                 [&](const auto& r) { return r.get() == &request; });
    if (it == requests_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easyHandle()));
    requests_.erase(it);
}

void WebTransfers::BeginFrame() {
    if (requests_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message belongs to libcurl and is lost once the handle is removed, so its contents
        // are copied first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto it = std::find_if(requests_.begin(), requests_.end(),
                                     [&](const auto& r) { return r->easyHandle() == easy; });
        if (it == requests_.end()) continue;
        // This copy keeps the request alive through Complete when the list held the last owner.
        std::shared_ptr<WebRequest> request = *it;
        requests_.erase(it);
        curl_multi_remove_handle(multi, easy);
        request->Complete(code);
    }
}

} // namespace engine
