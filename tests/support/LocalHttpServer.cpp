/*
 * Answers HTTP requests from a table of canned responses, over plain sockets or TLS. The
 * constructor binds the port and starts a thread running Serve, which accepts one client at a time
 * and passes it to Handle to read the request, look up the path and send the answer. The test's
 * thread and the server's thread share the routes and hit counts under mutex_, and stop_ tells the
 * server's thread to finish.
 */
#include "support/LocalHttpServer.hpp"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace testing_support {

// The server's TLS context with a self-signed certificate for 127.0.0.1.
struct LocalHttpServer::Tls {
    SSL_CTX* context = nullptr;
    std::string certificatePem;
    Tls() {
        context = SSL_CTX_new(TLS_server_method());
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so a server kept up for over an hour would have an
        // expired certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as the issuer too is what makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // The version field counts from zero, so 2 means X.509 v3, the version that allows the
        // extensions below.
        X509_set_version(cert, 2);
        // CA:TRUE lets a client accept the certificate as its own trust root. The alternative name
        // has to be of the IP type, because clients connect to an address and not to a host name.
        for (const auto& [id, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                        std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
            X509V3_CTX v3;
            X509V3_set_ctx_nodb(&v3);
            X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, id, value);
            // X509_add_ext stores a copy, so the extension is freed here; -1 appends it at the
            // end.
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes after every field and extension is set, since the signature covers them
        // all.
        X509_sign(cert, key, EVP_sha256());
        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, cert);
        char* text = nullptr;
        // The text belongs to the BIO and has no terminating zero, so it is copied by length
        // before the BIO is freed.
        const long length = BIO_get_mem_data(pem, &text);
        certificatePem.assign(text, static_cast<std::size_t>(length));
        BIO_free(pem);
        if (!context || !key || SSL_CTX_use_certificate(context, cert) != 1 ||
            SSL_CTX_use_PrivateKey(context, key) != 1)
            throw std::runtime_error("test TLS set-up failed");
        // The context holds its own references to the certificate and key, so the local ones can
        // be released.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~Tls() { SSL_CTX_free(context); }
};

namespace {

// Statuses not listed get a placeholder phrase; the number is what carries the meaning.
std::string StatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(bool tls) : tls_(tls) {
    if (tls_) tlsState_ = std::make_unique<Tls>();
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("test HTTP server cannot listen");
    // The port was left at zero in the bind, so the system picked a free one, which is read back
    // here.
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the TLS state at once.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The thread must have ended before the listener is closed. An idle server notices the flag
    // within about 50 ms; a busy one first finishes with its current client, including any delay.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::WriteCertificate(const std::filesystem::path& file) const {
    // Without tls the file is still created, but empty.
    std::ofstream(file) << (tlsState_ ? tlsState_->certificatePem : std::string());
}

void LocalHttpServer::Route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier answer for the path, from the next lookup on; an answer already under
    // way uses its own copy.
    routes_[path] = std::move(response);
}

int LocalHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    // Uses find because operator[] would insert an entry, which a const method cannot do.
    return it == hits_.end() ? 0 : it->second;
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The timeout brings the loop back to check stop_ even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

void LocalHttpServer::Handle(int client) {
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(tlsState_->context);
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) != 1) { // the client refused the certificate
            SSL_free(ssl);
            return;
        }
    }
    const auto receive = [&](char* data, int size) {
        return ssl ? SSL_read(ssl, data, size) : static_cast<int>(::recv(client, data, size, 0));
    };
    // On the plain path, MSG_NOSIGNAL makes writing to a client that has left return an error
    // instead of raising SIGPIPE, which would end the test process.
    const auto send = [&](const std::string& data) {
        if (ssl) return SSL_write(ssl, data.data(), static_cast<int>(data.size())) > 0;
        return ::send(client, data.data(), data.size(), MSG_NOSIGNAL) > 0;
    };

    std::string request;
    char chunk[2048];
    // The headers may arrive in several pieces, so the whole text so far is searched for the blank
    // line that ends them.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{client, POLLIN, 0};
        // Bytes that TLS has already decrypted are not visible to poll, so they are checked first.
        // Otherwise a client silent for two seconds ends the reading.
        if (!(ssl && SSL_pending(ssl) > 0) && ::poll(&p, 1, 2000) <= 0) break;
        const int got = receive(chunk, sizeof chunk);
        if (got <= 0) break;
        request.append(chunk, static_cast<std::size_t>(got));
    }
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from 4, "/a". A query string stays part of the path and must match the route exactly.
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
        const std::string method = request.substr(0, firstSpace);
        const std::string path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        Response response;
        {
            // The lock covers only the count and the copy, so Route and hits are not held up by a
            // delay or a slow client. Counting before answering means a client holding its answer
            // is already in hits, unknown paths included.
            std::lock_guard lock(mutex_);
            ++hits_[path];
            const auto it = routes_.find(path);
            if (it != routes_.end())
                response = it->second;
            else
                response = Response{404, "not found", "text/plain"};
        }
        std::this_thread::sleep_for(response.delay);
        std::string head =
            "HTTP/1.1 " + std::to_string(response.status) + " " + StatusText(response.status) +
            "\r\nContent-Type: " + response.contentType +
            (response.endless ? std::string()
                              : "\r\nContent-Length: " + std::to_string(response.body.size())) +
            "\r\n" + response.extraHeaders + "Connection: close\r\n\r\n";
        send(head);
        if (response.endless) {
            // Ends when a send fails because the client has gone, or when the destructor sets
            // stop_.
            while (!stop_ && send(response.body)) {
            }
        } else if (method != "HEAD") {
            // With a 100-byte body and cutAfterBytes at 10, the header announces 100 but 10 are
            // sent before the close. The default, npos, takes the whole body.
            send(response.body.substr(0, response.cutAfterBytes));
        }
    }
    if (ssl) {
        // Sends the TLS closing notice while the socket is still open; Serve closes it after
        // Handle returns.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

} // namespace testing_support
