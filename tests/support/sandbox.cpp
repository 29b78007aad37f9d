/*
 * Gives each test a folder and a database of its own, and runs programs against them. A Sandbox
 * makes the folder first, since the database's address derives from it, and its destructor saves
 * the rows before it takes everything down. A Process sends its child's output to temporary files,
 * which can be read while it runs or collected by wait().
 */
#include "support/sandbox.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "launcher/install.h"
#include "runtime/text.h"
#include "support/sample_company.h"

namespace vorta {
namespace {

// The child shares the file's position and leaves it after its last byte, hence the rewind. `c` is
// an int so that the byte 0xFF is not taken for EOF.
std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

/// The file `suffix` of the running test in the folder that VORTA_KEEP_ROWS names; nothing without one.
std::optional<std::filesystem::path> kept_file(const std::string& suffix) {
    const char* folder = std::getenv("VORTA_KEEP_ROWS");
    if (!folder || !*folder) return std::nullopt;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string{test->test_suite_name()} + '.' + test->name() : "outside_tests";
    // Parameterized tests have slashes in their names, which would read as folders:
    // "Both/Suite.Case/0" becomes "Both_Suite.Case_0".
    std::ranges::replace(name, '/', '_');
    return std::filesystem::path{folder} / (name + '.' + suffix);
}

/// With VORTA_KEEP_ROWS naming a folder, every sandbox leaves there what the module wrote into it, one file per
/// sandbox named after its test, so that two builds can be compared row by row (scripts/rows).
void keep_rows(sql::Database& db) {
    // Counts the sandboxes of each test in the order they are destroyed: the second of Suite.Case
    // writes "Suite.Case.2.rows".
    static std::map<std::filesystem::path, int> sandboxes;
    const std::optional<std::filesystem::path> of_test = kept_file("rows");
    if (!of_test) return;
    std::ofstream out{*kept_file(std::to_string(++sandboxes[*of_test]) + ".rows")};
    // This runs inside the destructor of Sandbox, where an exception that escaped would end the
    // whole test program.
    try {
        for (const std::string& row : written_rows(db)) out << row << '\n';
    } catch (const std::exception& unreadable) {
        out << "unreadable: " << unreadable.what() << '\n';
    }
}

/// Leaves the file's position alone, for the process that writes it.
std::string so_far(std::FILE* file) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fileno(file), buffer, sizeof buffer, at);
        // Zero is the end of what has been written up to now and a negative number an error; both
        // end the reading.
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

}  // namespace

void keep_text(const std::string& name, const std::string& text) {
    if (const std::optional<std::filesystem::path> file = kept_file(name + ".txt"))
        std::ofstream{*file, std::ios::binary} << text;
}

Sandbox::Sandbox(sql::Engine engine, Reach reach) {
    std::string name = std::filesystem::temp_directory_path() / "vorta-XXXXXX";
    // mkdtemp replaces the X's within `name` itself, so from here on it holds the real path.
    if (!mkdtemp(name.data())) cannot_write(name);
    folder_ = name;

    if (engine == sql::Engine::sqlite) {
        address_ = reach == Reach::others_too ? (folder_ / "vorta.db").string() : ":memory:";
    } else {
        const char* server = std::getenv("VORTA_TEST_POSTGRES");
        if (!server) throw std::runtime_error{"no PostgreSQL server: run the tests under scripts/with-postgres"};
        schema_ = "test_";
        // Spells the folder's random suffix as character codes: "aB3xYz" gives
        // "test_97665112089122". PostgreSQL folds unquoted names to lower case, which digits
        // survive, so suffixes that differ only in case stay apart.
        for (const char c : name.substr(name.size() - 6)) schema_ += std::to_string(c);
        // The search path travels in the address, so every connection opened with it works in this
        // schema. The "&" needs a server address that already has a "?" part.
        address_ = std::string{server} + "&options=-csearch_path%3D" + schema_;
    }
    db_ = sql::open(address_, sql::Missing::create);
    // PostgreSQL accepts a search path to a schema that does not exist yet, but tables can only be
    // created there after this.
    if (!schema_.empty()) db_->execute("CREATE SCHEMA " + schema_);
    iniciar(*db_, user);
}

Sandbox::~Sandbox() {
    keep_rows(*db_);
    // The rows must be read before this, as a database in memory ends with its connection. The
    // schema is dropped only afterwards, since locks still held by this connection could block the
    // DROP.
    db_.reset();
    if (!schema_.empty()) sql::open(address_)->execute("DROP SCHEMA " + schema_ + " CASCADE");
    std::filesystem::remove_all(folder_);
}

std::string read_file(const std::filesystem::path& path) {
    std::ostringstream text;
    // A missing or empty file inserts no characters, which only sets the failbit of `text`; the
    // result is then empty.
    text << std::ifstream{path, std::ios::binary}.rdbuf();
    return text.str();
}

std::filesystem::path built_program(const std::string& name) {
    // The link leads to the running test program, so the result does not depend on the current
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

Process::Process(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fileno(out_.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, fileno(err_.get()), STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers lead into `arguments`, which outlives the call; the spawn does not change the
    // strings.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Returns the error number instead of setting errno. A name without a slash is looked up in
    // PATH.
    const int failure = posix_spawnp(&id_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failure != 0) throw std::runtime_error{"cannot run " + arguments[0]};
}

std::string Process::out_so_far() const { return so_far(out_.get()); }

std::string Process::err_so_far() const { return so_far(err_.get()); }

void Process::kill(int signal) const { ::kill(id_, signal); }

Finished Process::wait() {
    int status = 0;
    waitpid(id_, &status, 0);
    // A death by signal counts as 128 plus its number, as in a shell: SIGKILL, 9, gives 137. Call
    // this once, and kill() only before it, since the id is released here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), contents(out_.get()),
            contents(err_.get())};
}

Finished run_program(const std::vector<std::string>& arguments) { return Process{arguments}.wait(); }

std::vector<std::string> tarv_command(const Sandbox& sandbox, const std::vector<std::string>& arguments,
                                      const std::string& subfolder) {
    std::vector<std::string> all = {built_program("tarv"), "--db",      sandbox.address(),           "--usuario",
                                    Sandbox::user,         "--trabajo", sandbox.folder() / subfolder};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

Finished tarv(const Sandbox& sandbox, const std::vector<std::string>& arguments) {
    return run_program(tarv_command(sandbox, arguments));
}

}  // namespace vorta
