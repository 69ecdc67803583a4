#pragma once

#include "platform/engine/Routine.hpp"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One HTTP or HTTPS request (libcurl). HTTPS peers are verified against the system's
// certificate store and host name; only http and https are followed, redirects included, and
// a request to an https address follows redirects to https addresses only.
//
// On the main thread: Send() hands it to the frame loop's transfers (WebTransfers), which
// drive it without blocking; poll isDone() or `co_await request->Wait()` in a routine.
// On a worker thread: Perform() runs the whole transfer there and returns when it ends.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    // Rejected: a Download came whole but its check refused it.
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, Rejected, Aborted };
    // Looks at a downloaded file before it takes its name: empty when it is to be kept, else
    // why not.
    using FileCheck = std::function<std::string(const std::filesystem::path& file)>;

    // The body into memory (text()).
    static std::shared_ptr<WebRequest> Get(std::string url);
    // Status and headers only.
    static std::shared_ptr<WebRequest> Head(std::string url);
    // The body into file: written to file + ".part" and renamed to file only after a complete
    // 2xx answer that passes the check, if one is set; on any failure nothing is left under
    // either name. The body of an error status is never written.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // The largest answer taken when none is set: enough for any picture the game shows.
    static constexpr std::size_t kDefaultMaxBytes = 8 << 20;

    // Limit of the whole transfer in seconds, before sending; 0 (the default) sets none.
    void SetTimeout(double seconds);
    // Limit of the body, and apart of the headers, in bytes, before sending: a longer answer
    // ends the transfer as a ConnectionError.
    void SetMaxBytes(std::size_t bytes);
    // For a Download, before sending: run on the whole body before the rename.
    void SetCheck(FileCheck check);
    // Certificates to trust for this request in place of the system's (a PEM file), before
    // sending.
    void SetCaFile(std::filesystem::path file);
    // Main thread only. Returns this request.
    std::shared_ptr<WebRequest> Send();
    // Worker threads only: blocks until the transfer ends.
    void Perform();
    // Ends a running transfer as Aborted.
    void Abort();

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // Success: the status was 2xx and the transfer complete.
    bool succeeded() const { return result_ == Result::Success; }
    // The HTTP status, 0 when no answer came.
    long responseCode() const { return responseCode_; }
    // Empty on success; otherwise what went wrong ("HTTP 404", the transfer's failure text).
    const std::string& error() const { return error_; }
    // The body of a Get (also kept for an error status).
    const std::string& text() const { return text_; }
    const std::filesystem::path& file() const { return file_; }
    // The answer was longer than the limit (SetMaxBytes).
    bool tooLarge() const { return tooLarge_; }
    // Bytes of body written to the file so far (a Download).
    std::size_t bytesWritten() const { return bytesWritten_; }
    // For routines: co_await request->Wait();
    WaitUntil Wait();

  private:
    friend class WebTransfers;
    enum class Kind { Memory, Head, File };
    struct Passkey {};

  public:
    // Through Get, Head and Download only (the pass key is private).
    WebRequest(Passkey, Kind kind, std::string url, std::filesystem::path file);

  private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    bool Prepare();
    void* easyHandle() const { return easy_; }
    // Ends the transfer with libcurl's result code.
    void Complete(int code);
    void Fail(Result result, std::string error);

    Kind kind_;
    std::string url_;
    std::filesystem::path file_;
    std::ofstream out_;
    double timeoutSeconds_ = 0.0;
    std::size_t maxBytes_ = kDefaultMaxBytes;
    std::filesystem::path caFile_;
    FileCheck check_;
    std::size_t bytesWritten_ = 0;
    std::size_t bodyBytes_ = 0;
    std::size_t headerBytes_ = 0;
    bool tooLarge_ = false;
    bool sent_ = false;
    void* easy_ = nullptr;
    char errorBuffer_[256] = {};
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string text_;
};

} // namespace engine
