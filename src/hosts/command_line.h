#pragma once

// What the command lines of both hosts have in common.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/sql/database.h"

namespace vorta {

enum ExitStatus { done = 0, failed = 1, bad_command_line = 2, employees_in_error = 3 };

struct HostOptions {
    std::string db = "vorta.db";
    std::string usuario;
    std::string trabajo = ".";
};

/// Adds `--db`, `--usuario` and `--trabajo`, and makes the help speak Spanish. Call it before adding commands.
void add_host_options(CLI::App& app, HostOptions& options);

/// Accepts printable text of at most `width` characters.
CLI::Validator fits(std::size_t width);

/// The status to exit with if the program should not go on: after `--help`, or a bad command line.
std::optional<ExitStatus> parse(CLI::App& app, int argc, char** argv);

/// Says on the error output what a wait for another program is for, on a terminal as it goes on and otherwise once,
/// and gives it up at the limit that VORTA.INI of the work folder sets.
sql::Patience told_on_error_output(const std::filesystem::path& trabajo);

/// Opens a database that `tarv iniciar` has prepared, with `patience` from its first statement on. Throws `Failure`.
std::unique_ptr<sql::Database> open_initialised(const HostOptions& options, sql::Patience patience);

}  // namespace vorta
