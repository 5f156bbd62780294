/*
 * Serves scripted answers over TLS on a loopback port. serve reads the script, makes a throwaway
 * TLS identity in the given folder or a fresh private one, and opens the log. It then binds a port
 * the system picks and prints the CA file and port before accepting. Each connection gets a
 * detached thread that completes the handshake, reads one request, and logs it while taking the
 * next answer for the path's last segment under a shared mutex. The thread then sleeps for the
 * answer's delay and writes one response. The script position and the log live in one Shared
 * object held by every thread through shared_ptr.
 */
#include "tools/kxinforma/serve.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/kxinforma/answer_script.h"
#include "tools/kxinforma/tls_identity.h"
#include "web/einforma_form.h"

namespace kxinforma {
namespace {

// Checked only before each read, so the buffer can pass this cap by up to one 4096-byte read
// before the request is dropped.
constexpr std::size_t kMaxRequest = 64 * 1024;

struct Request {
    std::string path;
    std::string body;
};

// Reads one HTTP request; nothing when the peer closed or sent something else.
std::optional<Request> readRequest(SSL* ssl) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    for (;;) {
        if (headerEnd == std::string::npos) {
            // The header end is searched for after each read until found; after that only the byte
            // count matters.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                // The header name is matched in these two spellings only; any other spelling
                // leaves length at 0. at + 17 lands just past the colon, and stoul skips the space
                // that follows.
                std::size_t at = data.find("\r\nContent-Length:");
                if (at == std::string::npos || at > headerEnd) at = data.find("\r\ncontent-length:");
                if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 17));
            }
        }
        // The request is complete once the buffer holds the header, the blank line and length body
        // bytes: a header end at 100 with length 20 needs 124 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        if (data.size() > kMaxRequest) return std::nullopt;
        int read = SSL_read(ssl, buffer, sizeof buffer);
        if (read <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(read));
    }
    // The path is the text between the first two spaces of the request line, so "POST /cost
    // HTTP/1.1" gives "/cost".
    std::size_t space = data.find(' ');
    std::size_t secondSpace = data.find(' ', space + 1);
    if (space == std::string::npos || secondSpace == std::string::npos) return std::nullopt;
    Request request;
    request.path = data.substr(space + 1, secondSpace - space - 1);
    request.body = data.substr(headerEnd + 4, length);
    return request;
}

// The request's fields for the log, the password by its length only.
std::string logLine(const std::string& operation, const std::string& body) {
    std::string line = operation;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        start = end + 1;
        std::size_t equals = pair.find('=');
        std::string key = pair.substr(0, equals);
        std::string value = kx::web::formDecode(equals == std::string::npos ? "" : pair.substr(equals + 1))
                                .value_or("<unreadable>");
        if (key == "password") value = "<" + std::to_string(value.size()) + " bytes>";
        line += " " + key + "=" + value;
    }
    return line;
}

// Any status but 200 gets an empty body and the fixed reason phrase "Refused". garbage swaps the
// body for a fixed malformed string. Content-Length is the byte count of whichever body is sent.
std::string response(const ScriptedAnswer& answer) {
    if (answer.httpStatus != 200)
        return "HTTP/1.1 " + std::to_string(answer.httpStatus) +
               " Refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    std::string body = answer.garbage ? std::string("result=\x01\xff%zz&&==") : answer.body;
    return "HTTP/1.1 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// What the connections share: the script's position and the log.
struct Shared {
    std::mutex mutex;
    AnswerScript script;
    std::FILE* log = nullptr;
};

void answerOne(SSL* ssl, Shared& shared) {
    std::optional<Request> request = readRequest(ssl);
    if (!request) return;
    // The operation is the path after its last "/"; a path without one is used whole, since npos +
    // 1 is 0.
    std::string operation = request->path.substr(request->path.rfind('/') + 1);
    std::optional<ScriptedAnswer> answer;
    {
        // The lock keeps log lines whole and the script's queues consistent across threads. It is
        // released before the delay, so a slow answer holds up no other connection.
        std::lock_guard lock(shared.mutex);
        if (shared.log) {
            std::fprintf(shared.log, "%s\n", logLine(operation, request->body).c_str());
            std::fflush(shared.log);
        }
        answer = shared.script.next(operation);
    }
    ScriptedAnswer notFound;
    notFound.httpStatus = 404;
    // An operation the script does not know is answered with 404 and an empty body.
    if (!answer) answer = notFound;
    if (answer->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer->delayMs));
    std::string bytes = response(*answer);
    SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
    SSL_shutdown(ssl);
}

}  // namespace

int serve(const ServeOptions& options) {
    ::signal(SIGPIPE, SIG_IGN);
    // Each connection thread copies this pointer, so the script and the log outlive the accept
    // loop's own use.
    auto shared = std::make_shared<Shared>();
    shared->script = AnswerScript::read(options.script);
    std::filesystem::path folder;
    if (options.tlsFolder) {
        folder = *options.tlsFolder;
    } else {
        // mkdtemp replaces the XXXXXX in place and creates the folder, so pattern then names it.
        std::string pattern = (std::filesystem::temp_directory_path() / "kxinforma.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a private folder");
        folder = pattern;
    }
    TlsIdentity identity = makeTlsIdentity(folder);
    if (options.log) {
        shared->log = std::fopen(options.log->c_str(), "a");
        if (!shared->log) throw std::runtime_error("cannot write " + options.log->string());
    }

    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-filled, so the port is 0 and bind picks a free one; getsockname reads it back for the
    // "ready" line.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // Flushed at once, so a process reading the output sees both lines before it connects.
    std::printf("ca %s\nready %d\n", identity.caFile.c_str(), ntohs(address.sin_port));
    std::fflush(stdout);

    // Each connection is answered on its own, so a delayed answer holds up no other.
    for (;;) {
        int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        // With a five-second receive timeout, a peer that stops sending makes SSL_read fail and
        // its thread end.
        timeval patience{5, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        SSL* ssl = SSL_new(identity.context.get());
        SSL_set_fd(ssl, connection);
        // The thread owns ssl and the socket and frees both whatever the handshake's outcome.
        std::thread([ssl, connection, shared] {
            if (SSL_accept(ssl) == 1) answerOne(ssl, *shared);
            SSL_free(ssl);
            ::close(connection);
        }).detach();
    }
}

}  // namespace kxinforma
