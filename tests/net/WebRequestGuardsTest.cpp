/*
 * Runs web requests against two local servers, one plain and one with TLS, to check the limits on
 * what a request follows and what it leaves on disk. A download is written to a ".part" file
 * beside its target and takes the final name after it has passed its checks. The tests therefore
 * look at both names, as well as at the request's result, error text and byte count.
 */
#include "platform/net/WebRequest.hpp"
#include "support/Harness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using engine::WebRequest;
using testing_support::Harness;
using testing_support::LocalHttpServer;
using testing_support::StepUntil;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// SetUp puts the TLS server's certificate into the temporary folder, so it is there before a
// request names it with SetCaFile.
class WebRequestGuardsTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
    LocalHttpServer plain;
    LocalHttpServer secure{true};
    TempDir dir;

    void SetUp() override { secure.WriteCertificate(dir.path() / "server.pem"); }
    // Sends the request and steps the engine until it is done. Options such as the CA file or the
    // check have to be set before this call. A timeout is recorded as a failure, but the request
    // still comes back to the caller.
    std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
        request->Send();
        EXPECT_TRUE(StepUntil(h, [&] { return request->isDone(); }));
        return request;
    }
    std::shared_ptr<WebRequest> SecureGet(const std::string& path) {
        auto request = WebRequest::Get(secure.Url(path));
        request->SetCaFile(dir.path() / "server.pem");
        return Finish(request);
    }
    // The line break after the address ends the header line, as HTTP requires.
    static LocalHttpServer::Response Redirect(const std::string& to) {
        return {.status = 302, .body = "", .extraHeaders = "Location: " + to + "\r\n"};
    }
};

TEST_F(WebRequestGuardsTest, AnHttpsRequestFollowsRedirectsOnlyToHttps) {
    // The two servers answer with different countries, so the body shows which of them replied.
    plain.Route("/geo", {.body = R"({"country":"US"})"});
    secure.Route("/geo", {.body = R"({"country":"DE"})"});
    secure.Route("/to-plain", Redirect(plain.Url("/geo")));
    secure.Route("/to-plain-upper",
                 Redirect("HTTP://127.0.0.1:" + std::to_string(plain.port()) + "/geo"));
    secure.Route("/to-secure", Redirect(secure.Url("/geo")));
    plain.Route("/up", Redirect(secure.Url("/geo")));

    for (const char* path : {"/to-plain", "/to-plain-upper"}) {
        SCOPED_TRACE(path);
        auto refused = SecureGet(path);
        EXPECT_FALSE(refused->succeeded());
        EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
        EXPECT_TRUE(refused->text().empty());
    }
    // Shows that the redirect was refused before the plain server was asked, not that its answer
    // was thrown away afterwards.
    EXPECT_EQ(plain.hits("/geo"), 0);

    auto followed = SecureGet("/to-secure");
    EXPECT_TRUE(followed->succeeded()) << followed->error();
    EXPECT_EQ(followed->text(), R"({"country":"DE"})");

    // A plain request may still be sent on to https.
    auto upgraded = WebRequest::Get(plain.Url("/up"));
    // The first address is plain, but the redirect ends at the TLS server, so the certificate is
    // needed here as well.
    upgraded->SetCaFile(dir.path() / "server.pem");
    Finish(upgraded);
    EXPECT_TRUE(upgraded->succeeded()) << upgraded->error();
    EXPECT_EQ(upgraded->text(), R"({"country":"DE"})");
}

TEST_F(WebRequestGuardsTest, AnEndlessBodyWritesNoMoreThanTheCap) {
    // Not a multiple of the 40000-byte body (300000 / 40000 = 7.5), so the limit does not fall on
    // the end of one.
    constexpr std::size_t kCap = 300000;
    LocalHttpServer::Response endless{.body = std::string(40000, 'x'), .endless = true};
    plain.Route("/endless", endless);
    const fs::path file = dir.path() / "picture.png";
    const fs::path part = file.string() + ".part";
    auto download = WebRequest::Download(plain.Url("/endless"), file);
    download->SetMaxBytes(kCap);
    download->Send();
    std::uintmax_t largest = 0;
    // The partial file is gone by the end, so its size has to be sampled while the download runs.
    // The error code keeps file_size from throwing while there is no such file.
    EXPECT_TRUE(StepUntil(h, [&] {
        std::error_code ec;
        if (const auto size = fs::file_size(part, ec); !ec) largest = std::max(largest, size);
        return download->isDone();
    }));
    EXPECT_TRUE(download->tooLarge());
    EXPECT_LE(largest, kCap);
    EXPECT_LE(download->bytesWritten(), kCap);
    // The lower bound shows that the body was really being written until it neared the cap, and
    // not refused at the start.
    EXPECT_GT(download->bytesWritten(), kCap / 2);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(part));
}

// The 5000 bytes sent with the 404 must reach neither the final name nor the partial one.
TEST_F(WebRequestGuardsTest, TheBodyOfAnErrorStatusIsNeverWritten) {
    plain.Route("/gone", {.status = 404, .body = std::string(5000, 'e')});
    auto download = Finish(WebRequest::Download(plain.Url("/gone"), dir.path() / "a.png"));
    EXPECT_EQ(download->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(download->error(), "HTTP 404");
    EXPECT_EQ(download->bytesWritten(), 0u);
    EXPECT_FALSE(fs::exists(dir.path() / "a.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "a.png.part"));
}

TEST_F(WebRequestGuardsTest, ADownloadTakesItsNameOnlyWhenTheCheckAcceptsTheWholeBody) {
    plain.Route("/a", {.body = "whole body"});
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const fs::path file = dir.path() / "a.bin";
        std::string seen;
        auto download = WebRequest::Download(plain.Url("/a"), file);
        // The check gets the path of the finished partial file. An empty string accepts it; other
        // text rejects it and becomes the request's error. The body has no line break, so one
        // getline reads it whole.
        download->SetCheck([&](const fs::path& part) {
            std::ifstream in(part, std::ios::binary);
            std::getline(in, seen);
            return accept ? std::string() : std::string("not wanted");
        });
        Finish(download);
        EXPECT_EQ(seen, "whole body");
        EXPECT_EQ(download->succeeded(), accept);
        EXPECT_EQ(fs::exists(file), accept);
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
        if (accept) continue;
        EXPECT_EQ(download->result(), WebRequest::Result::Rejected);
        EXPECT_EQ(download->error(), "not wanted");
    }
}

} // namespace
