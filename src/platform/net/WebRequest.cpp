/*
 * Runs one libcurl transfer through a small state machine: a request begins InProgress and leaves
 * that state once, through Complete or Fail. The setters only store values, and Prepare copies
 * those that libcurl needs into the easy handle, so they must be called before Send or Perform.
 * While data arrives, OnHeader and OnBody count bytes and store the body in text_ or in the part
 * file. Complete then turns libcurl's code, the HTTP status and the file steps into the final
 * result.
 */
#include "platform/net/WebRequest.hpp"

#include "platform/net/WebTransfers.hpp"

#include <cctype>
#include <curl/curl.h>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

constexpr long kConnectTimeoutMs = 15000;
constexpr long kMaxRedirects = 5;

// Requests may be constructed on several threads at once; call_once makes the later ones wait
// until libcurl's global setup has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::filesystem::path PartFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".part");
}

bool IsHttps(std::string_view url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// The error_code overload keeps a missing file from throwing, which matters because the destructor
// calls this too.
void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

WebRequest::WebRequest(Passkey, Kind kind, std::string url, std::filesystem::path file)
    : kind_(kind), url_(std::move(url)), file_(std::move(file)) {
    GlobalInit();
    easy_ = curl_easy_init();
}

WebRequest::~WebRequest() {
    // The stream is still open here only if the request was prepared but never reached Complete or
    // Fail, so the part file is an unfinished one.
    if (out_.is_open()) {
        out_.close();
        RemoveQuietly(PartFile(file_));
    }
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Passkey{}, Kind::Memory, std::move(url),
                                        std::filesystem::path{});
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>(Passkey{}, Kind::Head, std::move(url),
                                        std::filesystem::path{});
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file) {
    return std::make_shared<WebRequest>(Passkey{}, Kind::File, std::move(url), std::move(file));
}

void WebRequest::SetTimeout(double seconds) {
    timeoutSeconds_ = seconds < 0.0 ? 0.0 : seconds;
}

void WebRequest::SetCaFile(std::filesystem::path file) {
    caFile_ = std::move(file);
}

void WebRequest::SetCheck(FileCheck check) {
    check_ = std::move(check);
}

void WebRequest::SetMaxBytes(std::size_t bytes) {
    maxBytes_ = bytes;
}

// Returning fewer bytes than were offered makes libcurl end the transfer; tooLarge_ tells Complete
// why. With a limit of 100, header lines totalling 60 pass, and a further 50 bring the count to
// 110 and stop it.
std::size_t WebRequest::OnHeader(char*, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    request->headerBytes_ += bytes;
    if (request->headerBytes_ > request->maxBytes_) {
        request->tooLarge_ = true;
        return 0;
    }
    return bytes;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    request->bodyBytes_ += bytes;
    if (request->bodyBytes_ > request->maxBytes_) {
        request->tooLarge_ = true;
        return 0;
    }
    if (request->kind_ == Kind::File) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(request->easy_), CURLINFO_RESPONSE_CODE, &status);
        // The body of an error status is reported as consumed though it is dropped, so the
        // transfer ends normally and Complete can report the HTTP status instead of a write error.
        // These bytes still count towards the limit.
        if (status < 200 || status > 299) return bytes;
        request->out_.write(data, static_cast<std::streamsize>(bytes));
        request->bytesWritten_ += bytes;
        return request->out_ ? bytes : 0;
    }
    request->text_.append(data, bytes);
    return bytes;
}

// On false, Fail has already run, so the request is done and carries its error.
bool WebRequest::Prepare() {
    auto* easy = static_cast<CURL*>(easy_);
    if (!easy) {
        Fail(Result::ConnectionError, "the transfer library could not start");
        return false;
    }
    if (kind_ == Kind::File) {
        out_.open(PartFile(file_), std::ios::binary | std::ios::trunc);
        if (!out_) {
            Fail(Result::ConnectionError, "cannot write " + PartFile(file_).string());
            return false;
        }
    }
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    const char* protocols = IsHttps(url_) ? "https" : "http,https";
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    // Keeps libcurl from using signals for its time-outs, which is needed because transfers may
    // run on worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // libcurl takes whole milliseconds: 2.5 seconds becomes 2500, and 0 means no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds_ * 1000.0));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quillfang");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_NOBODY, kind_ == Kind::Head ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Refuses a too long answer early when its length is announced; the count in OnBody covers
    // answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    return true;
}

// A repeated call, or one on a finished request, changes nothing. If Prepare fails, the returned
// request is already done, so waiting on it ends at once.
std::shared_ptr<WebRequest> WebRequest::Send() {
    if (result_ == Result::InProgress && !sent_ && Prepare()) {
        sent_ = true;
        WebTransfers::Get().Add(shared_from_this());
    }
    return shared_from_this();
}

void WebRequest::Perform() {
    if (result_ != Result::InProgress || sent_ || !Prepare()) return;
    sent_ = true;
    Complete(curl_easy_perform(static_cast<CURL*>(easy_)));
}

void WebRequest::Abort() {
    if (result_ != Result::InProgress) return;
    // Only a sent request has been handed to the transfers; an unsent one is just marked, and a
    // later Send does nothing.
    if (sent_) WebTransfers::Get().Remove(*this);
    Fail(Result::Aborted, "aborted");
}

void WebRequest::Fail(Result result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    if (out_.is_open()) out_.close();
    if (kind_ == Kind::File) RemoveQuietly(PartFile(file_));
}

void WebRequest::Complete(int code) {
    auto* easy = static_cast<CURL*>(easy_);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    // Tested before the general failure, because a callback that stops the transfer shows up in
    // code as a mere write error.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        text_.clear();
        Fail(Result::ConnectionError,
             "the answer is larger than " + std::to_string(maxBytes_) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case its generic text for the code is used.
        Fail(Result::ConnectionError,
             errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(code)));
        return;
    }
    if (responseCode_ < 200 || responseCode_ > 299) {
        Fail(Result::ProtocolError, "HTTP " + std::to_string(responseCode_));
        return;
    }
    if (kind_ == Kind::File) {
        // Closing flushes the last buffered bytes, so a full disk may show only now; the stream is
        // therefore tested after the close.
        out_.close();
        if (!out_) {
            Fail(Result::ConnectionError, "cannot write " + PartFile(file_).string());
            return;
        }
        if (check_) {
            if (std::string why = check_(PartFile(file_)); !why.empty()) {
                Fail(Result::Rejected, std::move(why));
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(PartFile(file_), file_, ec);
        if (ec) {
            Fail(Result::ConnectionError, "cannot write " + file_.string() + ": " + ec.message());
            return;
        }
    }
    // Set last, so a download counts as done only when the file already has its final name.
    result_ = Result::Success;
}

WaitUntil WebRequest::Wait() {
    // The condition holds a shared pointer, so the request stays alive while a routine waits on
    // it.
    return WaitUntil{[self = shared_from_this()] { return self->isDone(); }};
}

} // namespace engine
