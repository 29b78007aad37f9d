#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorta {

/// A link on 127.0.0.1 to the PostgreSQL server that loses one COMMIT on the way, counting those of every connection in
/// the order in which they are sent. The rest it passes on both ways. It stops by itself after `lasting`: every
/// connection through it is then closed, so that a program that would wait for it for ever does not.
class LossyLink {
public:
    enum class Loses {
        nothing,
        answer,           ///< The server commits; its answer is dropped with the connection.
        request,          ///< The connection is dropped before the COMMIT reaches the server.
        answer_for_good,  ///< As `answer`, and from then on no connection goes through.
        answer_held,      ///< The server commits; its answer, and all after it, is kept back, the connection open.
        everything        ///< It accepts connections, never reaches the server and never answers.
    };

    /// `server` is an address of the server that `scripts/with-postgres` started; `commit` counts from 1.
    LossyLink(const std::string& server, Loses loses = Loses::nothing, int commit = 0,
              std::chrono::seconds lasting = std::chrono::minutes{10});
    ~LossyLink();

    /// `server` through this link.
    const std::string& address() const { return address_; }
    int commits() const { return commits_; }

private:
    void accept_all();
    void pass_on(int client);
    bool over() const { return stopping_ || std::chrono::steady_clock::now() > ends_; }
    /// Reads what the client sends, and nothing more, until it closes or the link stops.
    void ignore(int client) const;

    std::filesystem::path server_socket_;
    std::string address_;
    Loses loses_;
    int doomed_;
    std::chrono::steady_clock::time_point ends_;
    int listening_ = -1;
    std::atomic<int> commits_ = 0;
    std::atomic<bool> stopping_ = false, cut_off_ = false;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace vorta
