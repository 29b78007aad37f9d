#pragma once

// The opening-balance form, `PELK:FRMECS`, without its window. It computes no amount: every figure is taken as typed.

#include "balances/fields.h"
#include "frame/context.h"
#include "suite/lombo/form_settings.h"

namespace vorta::balances {

inline constexpr std::string_view frmecs_proceso = "Pelk:FrmECS";

enum class Request { insert, change, remove, view };

/// A row to be deleted is only shown, as one being viewed is: the delete takes it as it was read.
inline bool read_only(Request request) { return request == Request::remove || request == Request::view; }

/// The look-ups that the form opens, each from what was typed. They answer nothing when they are cancelled.
class LookUps {
public:
    virtual std::optional<std::string> employee(const std::string& typed) = 0;
    virtual std::optional<std::string> concepto(const std::string& typed) = 0;
    virtual std::optional<Cpc> period(const std::string& typed_year) = 0;

protected:
    ~LookUps() = default;
};

/// A field whose value keeps the row from being saved.
struct InvalidField : Refused {
    InvalidField(std::size_t index, const std::string& text) : Refused{text}, field{index} {}

    std::size_t field;  ///< Among `fields()`.
};

class Form {
public:
    /// `chosen` is the row to change, delete or view. `history` is the last row saved, which the caller keeps from one
    /// opening to the next. Throws `Refused` when the user may not enter or the settings keep the form shut.
    Form(Context& ctx, const std::string& grupo, Request request, const Ecs& chosen, Ecs& history, LookUps& look_ups);

    Ecs row;  ///< As typed so far.
    /// One for each of `fields()`.
    std::vector<lombo::FieldState> states;

    Request request() const { return request_; }
    std::string_view status_text() const;

    // The user has changed the field and leaves it. A value that matches nothing opens its look-up; false when that
    // is cancelled, and the focus is to go back.
    bool accept_employee();
    bool accept_concept();
    bool accept_year();

    // The buttons. A cancelled look-up changes nothing, and answers false.
    bool look_up_employee();
    bool look_up_concept();
    bool look_up_period();

    /// The history key: the field takes its value in the last row saved.
    void recall(const Field& field) { field.copy(history_, row); }

    /// Adds, changes or deletes the row, together with its audit trail. A delete is asked first, on a screen; false
    /// when the answer is no. Throws `Failure`, having changed nothing.
    bool confirm();

private:
    void apply_settings(const std::string& grupo);
    bool needs_check(std::string Ecs::*field) const;
    void disable(Field::Member member) { states[index_of(member)].disabled = true; }
    void copy_employee(const Emp& emp);

    void require_right() const;
    void validate() const;
    void take_out_stored_row() const;
    void require_open(const Ecs& balance) const;
    void add(const Ecs& balance) const;
    void audit(const Ecs& after) const;

    Context& ctx_;
    Request request_;
    lombo::Rights rights_;
    lombo::Sfl settings_;
    Ecs before_;  ///< As the form opened.
    Ecs& history_;
    LookUps& look_ups_;
};

}  // namespace vorta::balances
