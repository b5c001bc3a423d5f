// A server, and clients that send what they are told to: over a socket, as it stands in the test.
#pragma once

#include <server/HttpServer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillet::tests {

using std::chrono::milliseconds;
using wsman::HttpOptions;
using wsman::HttpServer;
using wsman::Reply;

inline constexpr const char* kAdmin = "Authorization: Basic YWRtaW46c2VjcmV0\r\n";       // admin:secret
inline constexpr const char* kWrong = "Authorization: Basic YWRtaW46c2VjcmV1\r\n";       // admin:secreu
inline constexpr const char* kUnknown = "Authorization: Basic bm9ib2R5OnNlY3JldA==\r\n"; // nobody:secret
inline constexpr const char* kSoap = "Content-Type: application/soap+xml;charset=UTF-8\r\n";
inline constexpr const char* kIdentify =
    R"(<s:Envelope xmlns:s="http://www.w3.org/2003/05/soap-envelope"><s:Header/><s:Body>)"
    R"(<i:Identify xmlns:i="http://schemas.dmtf.org/wbem/wsman/identity/1/wsmanidentity.xsd"/></s:Body></s:Envelope>)";

/// What came back.
struct Answer {
    int status = 0; ///< 0: nothing did
    std::map<std::string, std::string> fields{};
    std::string body{};
};

/// A client that sends what it is told to.
class Client {
  public:
    explicit Client(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const timeval patience{10, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_isConnected = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { close(m_socket); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool IsConnected() const { return m_isConnected; }
    bool Send(const std::string& text) {
        return send(m_socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    Answer Ask(const std::string& text) {
        Send(text);
        return Read();
    }
    Answer Read() {
        Answer answer;
        std::size_t end = 0;
        while ((end = m_read.find("\r\n\r\n")) == std::string::npos) {
            if (!Receive()) {
                return answer;
            }
        }
        answer.status = std::stoi(m_read.substr(9, 3));
        std::size_t line = m_read.find("\r\n") + 2;
        while (line < end) {
            const std::size_t next = m_read.find("\r\n", line);
            const std::size_t colon = m_read.find(": ", line);
            answer.fields[m_read.substr(line, colon - line)] = m_read.substr(colon + 2, next - colon - 2);
            line = next + 2;
        }
        m_read.erase(0, end + 4);
        const auto length = answer.fields.find("Content-Length");
        const std::size_t size = length == answer.fields.end() ? 0 : std::stoul(length->second);
        while (m_read.size() < size && Receive()) {
        }
        answer.body = m_read.substr(0, size);
        m_read.erase(0, size);
        return answer;
    }
    /// Whether the server has ended the connection, and nothing more came.
    bool IsOver() { return m_read.empty() && !Receive(); }

  private:
    bool Receive() {
        std::array<char, 16'384> bytes{};
        const ssize_t read = recv(m_socket, bytes.data(), bytes.size(), 0);
        m_read.append(bytes.data(), static_cast<std::size_t>(std::max<ssize_t>(read, 0)));
        if (read < 0 && errno != ECONNRESET) {
            ADD_FAILURE() << "the server neither answers nor ends the connection";
        }
        return read > 0;
    }

    int m_socket;
    bool m_isConnected = false;
    std::string m_read;
};

inline std::string Post(const std::string& fields, const std::string& body) {
    return "POST /wsman HTTP/1.1\r\nHost: x\r\n" + fields + "Content-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

inline std::string Right(const std::string& body = "<a/>") {
    return Post(std::string(kSoap) + kAdmin, body);
}

inline HttpOptions Options() {
    HttpOptions options;
    options.users.Add("admin", "secret");
    options.maxHead = 2048;
    options.maxBody = 100'000;
    options.head = milliseconds(300);
    options.body = milliseconds(300);
    options.afterFailure = milliseconds(0);
    return options;
}

/// A server that answers with what it got and from whom.
class HttpServerTest : public testing::Test {
  protected:
    void Start(HttpOptions options = Options()) {
        options.log = [this](const wsman::LogLine& line) {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        };
        m_server.emplace(std::move(options));
        m_server->Serve("/wsman", [this](const std::string& request, const std::string& user) {
            ++m_answered;
            return Reply{200, user + ':' + request, "urn:x/Get", "urn:y/Zorel_VLAN", "ok"};
        });
        m_port = m_server->Start();
    }
    /// What a server says to one request on a connection of its own.
    int StatusOf(const std::string& request) { return Client(m_port).Ask(request).status; }
    std::vector<wsman::LogLine> Lines() {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

    std::atomic<int> m_answered = 0;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<wsman::LogLine> m_lines;
    std::optional<HttpServer> m_server; // the first to go
};

} // namespace quillet::tests
