#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorta {

/// A link to the PostgreSQL server that loses one COMMIT on the way, counting those of every connection in the order
/// in which they are sent. The rest it passes on both ways.
class LossyLink {
public:
    enum class Loses {
        nothing,
        answer,          ///< The server commits; its answer is dropped with the connection.
        request,         ///< The connection is dropped before the COMMIT reaches the server.
        answer_for_good  ///< As `answer`, and from then on no connection goes through.
    };

    /// `server` is an address of the server that `scripts/with-postgres` started; `commit` counts from 1.
    LossyLink(const std::string& server, Loses loses = Loses::nothing, int commit = 0);
    ~LossyLink();

    /// `server` through this link.
    const std::string& address() const { return address_; }
    int commits() const { return commits_; }

private:
    void accept_all();
    void pass_on(int client);

    std::filesystem::path folder_, server_socket_;
    std::string address_;
    Loses loses_;
    int doomed_;
    int listening_ = -1;
    std::atomic<int> commits_ = 0;
    std::atomic<bool> stopping_ = false, cut_off_ = false;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace vorta
