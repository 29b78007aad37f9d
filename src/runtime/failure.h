#pragma once

#include <stdexcept>
#include <string>

namespace vorta {

/// Anything that goes wrong and can be explained to the user. `what()` is in Spanish.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The operation may not or cannot be done: no right, a closed date, a missing parameter. Nothing was changed.
struct Refused : Failure {
    explicit Refused(const std::string& text, std::string title = {}) : Failure{text}, caption{std::move(title)} {}

    std::string caption;  ///< Of its message box; blank for the usual one.
};

/// The user lacks the right. The procedure ends before it starts and leaves the run log as it was.
struct NotAllowed : Refused {
    using Refused::Refused;
};

/// The user dismissed a dialog or stopped the run. Nothing was changed.
struct Cancelled : Failure {
    Cancelled() : Failure{"Proceso cancelado por el usuario"} {}
};

/// One employee's data cannot be computed with. It costs that employee, never the run.
struct BadData : Failure {
    using Failure::Failure;
};

/// The answer to a commit was lost, and whether it was stored could not be found out. Its text says how to check.
struct OutcomeUnknown : Failure {
    using Failure::Failure;
};

/// A listing or the run log could not be written.
struct FileError : Failure {
    using Failure::Failure;
};

/// A file that is not to be written at all: one of the database's, or more than its format holds. Nothing was written,
/// so the user is told as of any other refusal.
struct FileRefused : FileError {
    using FileError::FileError;
};

}  // namespace vorta
