#include "support/lossy_link.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>

namespace vorta {
namespace {

constexpr std::string_view socket_name = ".s.PGSQL.5432";
/// How a COMMIT sent as libpq sends every statement shows in the stream: the blank name of the statement, its text.
constexpr std::string_view commit_statement{"\0COMMIT\0", 8};
/// The server's "ready for the next query", which ends its answer to one.
constexpr std::string_view ready{"Z\0\0\0\5", 5};

sockaddr_un address_of(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error{"socket path too long: " + path};
    path.copy(address.sun_path, path.size());
    return address;
}

int connect_to(const std::filesystem::path& socket) {
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = address_of(socket);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

bool send_all(int to, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Up to a buffer's worth, or nothing once the other side has closed.
std::string receive(int from) {
    char buffer[65536];
    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string{};
}

std::string host_of(const std::string& address) {
    const std::size_t start = address.find("host=");
    if (start == std::string::npos) throw std::runtime_error{"no host= in " + address};
    const std::size_t end = address.find('&', start);
    return address.substr(start + 5, end == std::string::npos ? std::string::npos : end - start - 5);
}

}  // namespace

LossyLink::LossyLink(const std::string& server, Loses loses, int commit, std::chrono::seconds lasting)
    : loses_{loses}, doomed_{commit}, ends_{std::chrono::steady_clock::now() + lasting} {
    const std::string host = host_of(server);
    server_socket_ = std::filesystem::path{host} / socket_name;

    // A port of the loopback address that the system chooses.
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listening_, 16) ||
        getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error{"cannot listen on 127.0.0.1"};
    address_ = server;
    address_.replace(address_.find("host=") + 5, host.size(),
                     "127.0.0.1&port=" + std::to_string(ntohs(address.sin_port)));
    acceptor_ = std::thread{[this] { accept_all(); }};
}

LossyLink::~LossyLink() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& thread : threads_) thread.join();
}

void LossyLink::ignore(int client) const {
    while (!over()) {
        pollfd waiting{client, POLLIN, 0};
        if (poll(&waiting, 1, 50) > 0 && receive(client).empty()) return;
    }
}

void LossyLink::accept_all() {
    while (!over()) {
        pollfd waiting{listening_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        if (cut_off_) {
            close(client);
            continue;
        }
        const std::lock_guard lock{mutex_};
        threads_.emplace_back([this, client] { pass_on(client); });
    }
    // Whoever knocks later, or has knocked and not been let in, is turned away.
    close(listening_);
}

void LossyLink::pass_on(int client) {
    if (loses_ == Loses::everything) {
        ignore(client);
        close(client);
        return;
    }
    const int server = connect_to(server_socket_);
    std::string tail;  // The end of what the client sent last, where a COMMIT may have begun.
    for (bool open = server >= 0; open && !over();) {
        pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(ends, 2, 50) <= 0) continue;
        if (ends[1].revents != 0) {
            const std::string answer = receive(server);
            open = !answer.empty() && send_all(client, answer);
        }
        if (!open || ends[0].revents == 0) continue;
        const std::string request = receive(client);
        if (request.empty()) break;

        bool doomed = false;
        const std::string seen = tail + request;
        for (std::size_t at = seen.find(commit_statement); at != std::string::npos;
             at = seen.find(commit_statement, at + 1))
            if (at + commit_statement.size() > tail.size() && ++commits_ == doomed_) doomed = loses_ != Loses::nothing;
        tail = seen.substr(seen.size() - std::min(seen.size(), commit_statement.size()));

        if (doomed && loses_ == Loses::request) break;
        open = send_all(server, request);
        if (!doomed) continue;
        // The server's whole answer is read, so that it has committed, and none of it is passed on.
        for (std::string answer; answer.find(ready) == std::string::npos;) {
            const std::string more = receive(server);
            if (more.empty()) break;
            answer += more;
        }
        if (loses_ == Loses::answer_for_good) cut_off_ = true;
        if (loses_ == Loses::answer_held) ignore(client);
        break;
    }
    if (server >= 0) close(server);
    close(client);
}

}  // namespace vorta
