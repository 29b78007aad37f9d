/*
 * Runs one entry form for a balance: adding, changing, viewing or deleting a row of ECS. The
 * accept methods check a single entry while the user types and open a look-up list when it does
 * not fit; confirm then checks everything again and writes. Writing takes the stored row out, puts
 * the new one in and logs both images, all in one exclusive transaction. `before_` holds the row
 * as it was opened and serves to detect other users' changes, to tell typed values from old ones,
 * and to fill the log.
 */
#include "balances/form.h"

#include "balances/closed_dates.h"
#include "balances/key.h"
#include "frame/date_state.h"
#include "frame/look_up.h"
#include "suite/lombo/audit.h"

namespace vorta::balances {
namespace {

std::optional<Emp> find_employee(sql::Database& db, const std::string& empleado) {
    return sql::select_first<Emp>(db, {" WHERE EMPLEADO = ?", empleado});
}

bool concept_exists(sql::Database& db, const std::string& concepto) {
    return db.exists({"SELECT 1 FROM CPT WHERE CONCEPTO = ?", concepto});
}

/// A code typed in another case becomes the one stored, as in every look-up field of the windows.
void take_as_stored(sql::Database& db, const LookUp& list, std::string& code) {
    // An empty code is not looked up, and one that is not found stays as typed for the check that
    // follows.
    if (const auto found = code.empty() ? std::nullopt : list.find(db, code)) code = found->code;
}

/// The contract type is not among them: it is only ever typed.
void fill_blanks_from(const Emp& emp, Ecs& row) {
    // A value already in the row wins; only a field that is empty or all spaces takes the
    // employee's.
    for (const auto field : std::initializer_list<std::string Classification::*>{
             &Emp::ubicacion, &Emp::dpto,        &Emp::area,         &Emp::grupo,    &Emp::subgrupo,
             &Emp::clase_nom, &Emp::tipo_nom,    &Emp::oficio,       &Emp::division, &Emp::subdivision,
             &Emp::clase_emp, &Emp::rel_laboral, &Emp::rel_sindical, &Emp::proyecto, &Emp::seccion,
             &Emp::suc_cia,   &Emp::cdg_ccf,     &Emp::ccosto,       &Emp::nivel,    &Emp::producto})
        if (trim(row.*field).empty()) row.*field = emp.*field;
    if (trim(row.nrocontrato).empty()) row.nrocontrato = emp.nrocontrato;
}

// Without a rights record for this user and process the constructor throws, so no form exists, not
// even for viewing.
lombo::Rights rights_to_enter(const Context& ctx) {
    if (const auto rights = lombo::o_verifi(ctx.db, ctx.usuario, frmecs_proceso)) return *rights;
    throw NotAllowed{concat("El usuario ", ctx.usuario, " no tiene permiso para ejecutar ", frmecs_proceso)};
}

}  // namespace

Form::Form(Context& ctx, const std::string& grupo, Request request, const Ecs& chosen, Ecs& history, LookUps& look_ups)
    : row{request == Request::insert ? Ecs{.ano = ctx.ano_a, .mes = ctx.mes_m, .f_cons = ctx.f_d} : chosen},
      ctx_{ctx},
      request_{request},
      rights_{rights_to_enter(ctx)},
      settings_{lombo::leersfl(ctx.db, "ECS")},
      before_{row},
      history_{history},
      look_ups_{look_ups} {
    if (settings_.sflsegt == 1) throw Refused{"El registro de saldos esta bloqueado por su configuracion"};
    // One state per field in the same order, made before the settings are applied, because those
    // are matched by index.
    for (const Field& field : fields()) states.push_back({std::string{field.prompt}});
    // The group's settings are asked for only when `sflsegu` is above zero; otherwise the group
    // passed on is empty.
    if (settings_.sflsegc == 1) apply_settings(settings_.sflsegu > 0 ? grupo : "");
}

void Form::apply_settings(const std::string& grupo) {
    for (const lombo::Sfc& settings : lombo::leersfc(ctx_.db, "ECS", grupo))
        for (std::size_t i = 0; i < states.size(); ++i)
            if (same(fields()[i].key, settings.campo)) states[i].apply(settings, request_ == Request::change);
}

std::string_view Form::status_text() const {
    switch (request_) {
        case Request::insert: return "Adicionando Saldos en la Consolicación";
        case Request::change: return "Cambiando Saldos en la Consolicación";
        case Request::view: return "View Record";
        case Request::remove: return "Borrando Saldos en la Consolidación";
    }
    return "";
}

// An empty field that is not required passes without a check.
bool Form::needs_check(std::string Ecs::*field) const {
    return !(row.*field).empty() || states[index_of(field)].required;
}

bool Form::accept_employee() {
    take_as_stored(ctx_.db, LookUp::employees(), row.empleado);
    // An empty, optional code counts as an employee without data, so the fields copied from the
    // employee are cleared. A code that is not found opens the list instead.
    const auto emp = needs_check(&Ecs::empleado) ? find_employee(ctx_.db, row.empleado) : Emp{};
    if (!emp) return look_up_employee();
    copy_employee(*emp);
    return true;
}

bool Form::accept_concept() {
    take_as_stored(ctx_.db, LookUp::concepts(), row.concepto);
    return !needs_check(&Ecs::concepto) || concept_exists(ctx_.db, row.concepto) || look_up_concept();
}

bool Form::accept_year() {
    if (needs_check(&Ecs::ano) && !accounting_period(ctx_, row.ano, row.mes)) return look_up_period();
    // A year is accepted together with its month, so the month can no longer be typed apart from
    // it.
    disable(&Ecs::mes);
    return true;
}

bool Form::look_up_employee() {
    const auto chosen = look_ups_.employee(row.empleado);
    // Closing the list without a choice leaves the row as it was and the entry not accepted.
    if (!chosen) return false;
    row.empleado = *chosen;
    copy_employee(find_employee(ctx_.db, *chosen).value_or(Emp{}));
    return true;
}

bool Form::look_up_concept() {
    const auto chosen = look_ups_.concepto(row.concepto);
    if (chosen) row.concepto = *chosen;
    return chosen.has_value();
}

bool Form::look_up_period() {
    const auto chosen = look_ups_.period(row.ano);
    if (!chosen) return false;
    row.ano = chosen->ano;
    row.mes = chosen->mes;
    disable(&Ecs::mes);
    return true;
}

void Form::copy_employee(const Emp& emp) {
    row.f_antiguedad = emp.f_antiguedad;
    row.f_ley = emp.fch_l50;
    row.f_ult_pag = emp.f_ult_salar;
    row.estacttrb = emp.estado;
    // Without an employee the four values are cleared above, but their fields are not locked.
    if (row.empleado.empty()) return;
    for (const auto date : {&Ecs::f_antiguedad, &Ecs::f_ley, &Ecs::f_ult_pag}) disable(date);
    disable(&Ecs::estacttrb);
}

bool Form::confirm() {
    if (request_ == Request::view) return true;
    require_right();
    // The question needs a screen; without one the deletion goes ahead unasked.
    if (request_ == Request::remove && ctx_.screen &&
        !ctx_.screen->ask("¿Está seguro de que desea borrar el registro seleccionado?", "Confirmar Borrado"))
        return false;

    // The lock comes before the stored row is read, so that nobody can change it between the
    // comparison and the write.
    sql::Transaction transaction{ctx_.db, sql::Lock::exclusive};
    // Goes before add(), or a change that keeps its key would be refused as a duplicate of itself.
    if (request_ != Request::insert) take_out_stored_row();
    Ecs after = request_ == Request::remove ? before_ : row;
    if (request_ != Request::remove) {
        validate();
        fill_blanks_from(find_employee(ctx_.db, after.empleado).value_or(Emp{}), after);
        add(after);
    }
    audit(after);
    transaction.commit();
    // Set only after the commit: when a check throws, the typed row and the caller's history stay
    // as they were.
    history_ = row = after;
    return true;
}

void Form::require_right() const {
    const auto [granted, verb] = request_ == Request::insert   ? std::pair{rights_.a_adi, "adicionar"}
                                 : request_ == Request::change ? std::pair{rights_.a_mod, "cambiar"}
                                                               : std::pair{rights_.a_bor, "borrar"};
    if (!granted) throw Refused{concat("El usuario ", ctx_.usuario, " no tiene permiso para ", verb, " saldos")};
}

void Form::validate() const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const lombo::FieldState& state = states[i];
        // A required field that is hidden or disabled is not demanded, since the user could not
        // fill it. The message takes the prompt up to its colon, so "Empleado :" becomes
        // "Empleado", and a prompt without one is used whole.
        if (state.required && !state.hidden && !state.disabled && fields()[i].blank_in(row))
            throw InvalidField{i,
                               concat("Debe llenar el campo ", trim(state.prompt.substr(0, state.prompt.find(':'))))};
    }
    if (!row.f_cons) throw InvalidField{index_of(&Ecs::f_cons), "Debe indicar la Fecha de Consolidacion"};

    // A value that the row came with stands, even if its employee, concept or period is gone.
    const auto typed = [&](std::string Ecs::*field) { return !(row.*field).empty() && row.*field != before_.*field; };
    if (typed(&Ecs::empleado) && !find_employee(ctx_.db, row.empleado))
        throw InvalidField{index_of(&Ecs::empleado), concat("El empleado ", row.empleado, " no existe")};
    if (typed(&Ecs::concepto) && !concept_exists(ctx_.db, row.concepto))
        throw InvalidField{index_of(&Ecs::concepto), concat("El concepto ", row.concepto, " no existe")};
    const std::optional<Cpc> period = accounting_period(ctx_, row.ano, row.mes);
    if (typed(&Ecs::ano) && !period)
        throw InvalidField{index_of(&Ecs::ano), concat("El periodo contable ", row.ano, " ", row.mes, " no existe")};
    // The menu shows a row only under the period that holds its date, and only one period may hold it.
    if (period) {
        std::string why = outside_period(ctx_, period, row.ano, row.mes, row.f_cons);
        if (why.empty()) why = other_period_holding(ctx_, *period, row.f_cons);
        if (!why.empty()) throw InvalidField{index_of(&Ecs::f_cons), why};
    }
}

void Form::require_open(const Ecs& balance) const {
    // An employee who no longer exists is replaced by an empty one, so the check still runs.
    const Emp emp = find_employee(ctx_.db, balance.empleado).value_or(Emp{});
    if (balance.closed() || ClosedDates{ctx_}.closed(emp, balance.f_cons, balance.concepto))
        throw Refused{closed_text(balance.f_cons, balance.concepto)};
}

void Form::take_out_stored_row() const {
    const Key key = Key::of(before_);
    const auto stored = read_balance(ctx_.db, key);
    if (stored) require_open(*stored);
    // Compares all the fields with the row as it was opened, so an edit saved by somebody else in
    // the meantime is not overwritten. The check for a closed date comes first and its message
    // prevails.
    if (!stored || stored->fields() != before_.fields())
        throw Refused{"Otro usuario cambio o borro este saldo; vuelva a abrirlo"};
    ctx_.db.execute("DELETE FROM ECS WHERE " + key.condition());
}

void Form::add(const Ecs& balance) const {
    // Checked for the new row as well as the stored one, because a change may move the balance to
    // another date, concept or employee.
    require_open(balance);
    if (read_balance(ctx_.db, Key::of(balance)))
        throw Refused{concat("Ya existe el saldo del empleado ", balance.empleado, " en la fecha ", balance.f_cons,
                             " para el concepto ", balance.concepto)};
    sql::check_storable(balance);
    sql::insert<Ecs>(ctx_.db, {balance});
}

void Form::audit(const Ecs& after) const {
    using lombo::Action;
    // Nothing is logged without a key in the settings, or for a change that altered no field.
    if (settings_.llave.empty() || (request_ == Request::change && after.fields() == before_.fields())) return;

    const auto log = [&](const std::string& image, Action action) {
        lombo::makelog(ctx_.db, settings_.llave, Ecs::table, image, action, ctx_.usuario, ctx_.clock());
    };
    // An insertion has an empty image before it. For a deletion both entries hold the same image
    // and differ only in their action.
    log(request_ == Request::insert ? "" : lombo::image_of(before_), Action::before);
    log(lombo::image_of(after), request_ == Request::insert   ? Action::insert
                                : request_ == Request::change ? Action::change
                                                              : Action::remove);
}

}  // namespace vorta::balances
