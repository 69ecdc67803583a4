/*
 * Runs HTTP requests against a local server and checks result, status, error text and body, or the
 * file left on disk. Send only queues a request. It moves on while the harness steps frames, so
 * the tests step until it is done, whereas Perform carries out the transfer on the calling thread.
 * Failures are told apart by kind: an HTTP status such as 404 is a ProtocolError, while time-outs,
 * refused connections, bad certificates and oversized answers are ConnectionErrors.
 */
#include "platform/net/WebRequest.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/net/BackgroundTask.hpp"
#include "platform/net/WebTransfers.hpp"
#include "support/Harness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::WebRequest;
using testing_support::Harness;
using testing_support::LocalHttpServer;
using testing_support::StepUntil;
using testing_support::TempDir;

namespace {

class WebRequestTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
    LocalHttpServer server;

    // Limits and time-outs have to be set before this call, since it sends the request at once. If
    // the request does not end, the expectation fails, but the request is still handed back.
    std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
        request->Send();
        EXPECT_TRUE(StepUntil(h, [&] { return request->isDone(); }));
        return request;
    }
};

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, so the comparison with the served body is exact.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(WebRequestTest, GetAnswersStatusBodyAndErrorWithoutBlockingTheFrame) {
    server.Route("/a.txt", {200, "hello", "text/plain"});
    struct Case {
        std::string path;
        WebRequest::Result result;
        long status;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"/a.txt", WebRequest::Result::Success, 200, "", "hello"},
        {"/missing", WebRequest::Result::ProtocolError, 404, "HTTP 404", "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path));
        request->Send();
        EXPECT_FALSE(request->isDone()); // nothing happens inside Send
        EXPECT_TRUE(StepUntil(h, [&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), c.body);
    }
    // Finished requests must also have left the list of running transfers, the failed one
    // included.
    EXPECT_EQ(engine::WebTransfers::Get().running(), 0u);
}

// The route has a five-byte body, yet the text stays empty because HEAD brings the headers only.
TEST_F(WebRequestTest, HeadAsksForTheStatusOnly) {
    server.Route("/promo.txt", {200, "12345", "text/plain"});
    auto request = Finish(WebRequest::Head(server.Url("/promo.txt")));
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, TimeOutEndsASlowAnswer) {
    server.Route("/slow", {200, "late", "text/plain", std::chrono::milliseconds(800)});
    auto request = WebRequest::Get(server.Url("/slow"));
    // The server waits 800 ms and the limit is 0.3 seconds, so the time-out strikes first.
    request->SetTimeout(0.3);
    Finish(request);
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    // Leaves out the first letter, so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, AnAnswerLargerThanItsLimitEndsAsAFailure) {
    LocalHttpServer::Response endless{200, std::string(64 * 1024, 'x'), "text/plain"};
    // This body has no end, so without a limit the request could not finish by itself.
    endless.endless = true;
    server.Route("/endless", endless);
    server.Route("/announced", {200, std::string(1001, 'a'), "text/plain"});
    server.Route("/exact", {200, std::string(1000, 'a'), "text/plain"});
    LocalHttpServer::Response headers{200, "ok", "text/plain"};
    // The body is just two bytes, but the 1200 bytes of padding count towards the limit as well:
    // 1000 is too small and 4000 is enough.
    headers.extraHeaders = "X-Padding: " + std::string(1200, 'h') + "\r\n";
    server.Route("/headers", headers);
    struct Case {
        const char* path;
        std::size_t limit; // 0: the default
        bool succeeds;
    };
    // The limit itself is still allowed: 1000 bytes pass a limit of 1000 and 1001 do not.
    const Case cases[] = {
        {"/endless", 0, false}, {"/endless", 1000, false}, {"/announced", 1000, false},
        {"/exact", 1000, true}, {"/headers", 1000, false}, {"/headers", 4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        auto request = WebRequest::Get(server.Url(c.path));
        if (c.limit > 0) request->SetMaxBytes(c.limit);
        Finish(request);
        EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
        if (c.succeeds) continue;
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        const std::size_t limit = c.limit > 0 ? c.limit : WebRequest::kDefaultMaxBytes;
        EXPECT_EQ(request->error(),
                  "the answer is larger than " + std::to_string(limit) + " bytes");
        // What had arrived before the limit was passed is dropped, so a caller does not see part
        // of an answer.
        EXPECT_TRUE(request->text().empty());
    }

    TempDir dir;
    auto download = WebRequest::Download(server.Url("/endless"), dir.path() / "picture.png");
    download->SetMaxBytes(100000);
    Finish(download);
    EXPECT_FALSE(download->succeeded());
    // Neither the picture nor a partial file may remain once the download has broken off.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(WebRequestTest, AnExceptionInBackgroundWorkBecomesItsFailureResult) {
    // The second function turns the exception's text into a result of the task's own type. A
    // waiting caller therefore gets a finished task, and the exception does not escape from the
    // worker.
    auto task = engine::BackgroundTask<std::string>::Run(
        []() -> std::string { throw std::bad_alloc(); },
        [](std::string_view what) { return "failed: " + std::string(what); });
    EXPECT_TRUE(StepUntil(h, [&] { return task->isDone(); }));
    EXPECT_EQ(task->result(), "failed: std::bad_alloc");
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionError) {
    std::string url;
    {
        // The server lives only inside this block, so its address is well formed but nobody
        // listens there any more.
        LocalHttpServer closed;
        url = closed.Url("/x");
    }
    auto request = Finish(WebRequest::Get(url));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    // No HTTP answer arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, HttpsRefusesACertificateItCannotVerify) {
    // The flag makes the server speak TLS, with a certificate that the client cannot verify.
    LocalHttpServer tlsServer(true);
    tlsServer.Route("/config.json", {200, "{}"});
    auto request = Finish(WebRequest::Get(tlsServer.Url("/config.json")));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    // The connection ends during the handshake, so the request itself never reaches the server.
    EXPECT_EQ(tlsServer.hits("/config.json"), 0);
}

TEST_F(WebRequestTest, DownloadKeepsAFileOnlyForAWholeAnswer) {
    TempDir dir;
    const std::string body(100000, 'x');
    server.Route("/whole.png", {200, body, "image/png"});
    server.Route("/cut.png", {200, body, "image/png", {}, 1000});
    struct Case {
        std::string path;
        bool kept;
    };
    for (const Case& c :
         {Case{"/whole.png", true}, Case{"/cut.png", false}, Case{"/gone.png", false}}) {
        SCOPED_TRACE(c.path);
        // Drops the leading slash. Joined to the folder, a path such as "/whole.png" would count
        // as absolute and replace the folder altogether.
        const auto file = dir.path() / c.path.substr(1);
        auto request = Finish(WebRequest::Download(server.Url(c.path), file));
        EXPECT_EQ(request->succeeded(), c.kept);
        EXPECT_EQ(std::filesystem::exists(file), c.kept);
        // While it runs, a download writes to a name ending in ".part". That file must be gone
        // afterwards, whether the download succeeded or not.
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
        if (c.kept) {
            EXPECT_EQ(ReadFile(file), body);
        }
    }
}

class Fetcher : public engine::Behaviour {
  public:
    std::string url;
    std::string got;
    bool finished = false;

  protected:
    void Start() override { StartCoroutine(Fetch()); }

  private:
    engine::Routine Fetch() {
        // The local pointer lives in the routine's frame, so the request stays alive across the
        // wait and its text can be read afterwards.
        auto request = WebRequest::Get(url)->Send();
        co_await request->Wait();
        got = request->text();
        finished = true;
    }
};

TEST_F(WebRequestTest, ARoutineAwaitsTheAnswer) {
    server.Route("/r", {200, "from a routine", "text/plain"});
    auto& fetcher = engine::GameObject::Create("fetcher").AddComponent<Fetcher>();
    // Setting the address after AddComponent is early enough, because Start runs only once frames
    // are stepped.
    fetcher.url = server.Url("/r");
    EXPECT_TRUE(StepUntil(h, [&] { return fetcher.finished; }));
    EXPECT_EQ(fetcher.got, "from a routine");
}

TEST_F(WebRequestTest, PerformRunsTheTransferOnAWorkerThread) {
    server.Route("/w", {200, "worker", "text/plain"});
    auto task = engine::BackgroundTask<std::string>::Run(
        [url = server.Url("/w")] {
            auto request = WebRequest::Get(url);
            // Blocks the worker until the transfer is over, so the text can be read straight away
            // without any frame taking part.
            request->Perform();
            return request->text();
        },
        [](std::string_view what) { return std::string(what); });
    EXPECT_TRUE(StepUntil(h, [&] { return task->isDone(); }));
    EXPECT_EQ(task->result(), "worker");
}

// Uses no fixture, because the harness has to end inside the test, before the result is read. The
// server is declared outside the block and outlives it. Its 500 ms delay keeps the request
// unfinished after the single step.
TEST(WebTransfersTest, RequestsStillRunningWhenTheRunEndsAreAborted) {
    LocalHttpServer server;
    server.Route("/slow", {200, "late", "text/plain", std::chrono::milliseconds(500)});
    std::shared_ptr<WebRequest> request;
    {
        Harness h{Harness::EngineOnly()};
        request = WebRequest::Get(server.Url("/slow"))->Send();
        h.Step();
    }
    EXPECT_EQ(request->result(), WebRequest::Result::Aborted);
}

} // namespace
