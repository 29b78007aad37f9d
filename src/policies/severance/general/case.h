#pragma once

// One employee's severance under SCEGN is worked out in these steps, in this order. The first three set up the
// employee's `Case`, which is only read from then on; each later step returns what it finds.
//
//   dates.cpp        the dates that bound everything else
//   leavers.cpp      whether a leaver is consolidated, and how
//   ces_rows.cpp     what has been paid
//   salary.cpp       absences, basic and average salary
//   accrual.cpp      days of service and the severance
//   interest.cpp     the interest on it
//   ces_rows.cpp     the history row
//   payments.cpp     the period's payments, for the severance row and then for the interest row
//   balance_row.cpp  the previous balance, the appropriation and the write of each `ECS` row
//   line.cpp         the line of the listing, from the figures that the rows were written from

#include "policies/severance/general/settings.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::severance {

/// What is read once, inside the transaction, for all employees.
struct RunData {
    Pce pce;
    bool payment_restarts_interest = false;  ///< `PCE:Pag_Int` is not "N": a paid row restarts the count of interest.
    PostponedSettlements settlements;
    std::set<std::string> qcreg;                          ///< Settled this month because they changed regime.
    std::set<std::pair<std::string, std::string>> qemsp;  ///< Identity document, and the company it later passes to.
};

struct Dates {
    Date f_ult_cons;          ///< The last annual consolidation in force.
    Date fch_ini;             ///< The day after it, or the one after that if it is a 31st.
    Date fch_fnl_cns;         ///< End of the employee's consolidation.
    Date fch_fnl_cns_pag;     ///< End of the payments that count.
    Date f_cierre_d;          ///< Liquidation date.
    Date f_inimes, f_finmes;  ///< The payroll period of the month.
    Date f_iniconsol;         ///< First of the month of `fch_fnl_cns`.
    Date fini_acu;            ///< Start of the accumulated pay as the concept gives it,
    Date fch_ini_acm;         ///< and for this employee.
    Date f_finacu;            ///< End of the average's window.
    Calendar tip_cld_prm = read_calendar(CalendarReader::severance, {});  ///< Calendar of the average.
    Calendar tip_cld = read_calendar(CalendarReader::severance, {});      ///< Calendar of the severance.
};

struct Leaver {
    Date f_retiro;                ///< The leaving date as the old process took it in: the line shows it.
    bool in_retiro = false;       ///< The leaving date falls into this consolidation.
    bool retirado = false;        ///< Consolidated as a leaver.
    bool retirado_antes = false;  ///< Left in a month before the run's.
    bool ret_mes = false;         ///< Left in the run's month.
    bool hired_this_month = false;
};

/// What the paid `CES` rows say. The figures that the line shows are rounded as it shows them, at each row added.
struct History {
    bool emp_ley50 = false;
    Date fch_ctl_int;                             ///< Interest counts from this day.
    Date f_ul_pag_ces;                            ///< Last payment since the last annual consolidation.
    double ces_ant_l50 = 0, int_ant_l50 = 0;      ///< Last year's row, where the concept carries it over.
    double ces_pag_a_mes = 0, int_pag_a_mes = 0;  ///< Paid in the month.
    double int_pag_act = 0;                       ///< Interest paid this year.
    Rounded<0> ces_con_ant;                       ///< Severance at the last annual consolidation.
    Rounded<0> ces_con_pag;                       ///< Paid in all.
    Rounded<0> ces_pag_act;                       ///< Paid this year.
    Rounded<0> int_con_ant;                       ///< Interest at the last annual consolidation.
    Rounded<0> int_con_pag;                       ///< Interest paid.
};

/// One employee's case under the policy: who they are to it, between which dates, whether as a leaver, and what the
/// paid history says. The policy sets it up and gates it; from then on it is only read (`const Case&`), and each step
/// of the liquidation and of the rows returns what it finds.
struct Case {
    Case(Employee& employee, const Settings& settings, const RunData& run_data)
        : e{employee}, emp{e.emp}, trace{e.trace}, f_cierre{e.run.f_cierre}, pmc{settings}, data{run_data} {}

    Employee& e;
    const Emp& emp;  ///< The employee's record, as the set-up changed it for this run.
    const Trace& trace;
    const Date f_cierre;
    const Settings& pmc;
    const RunData& data;

    Dates loc;
    Leaver leaver;
    History history;
    /// Severance that a rehired employee's earlier settlement paid, under "Pmc:NctrolAnt" "E".
    double vlr_ces_pag = 0;

    /// The record, for the set-up to change. Nothing of it is written back to `EMP`.
    Emp& record() { return e.emp; }
    bool anual() const { return e.run.scope.anual; }
    /// Counts a leaver as active for this run.
    void count_as_active() {
        record().estado.clear();
        record().f_retiro = {};
        leaver.in_retiro = leaver.retirado = false;
    }

    /// Calls `service` between two timing rows when "DebugAll" is on.
    auto timed(std::string_view name, auto service) const {
        if (!pmc.debug_all) return service();
        const Time start = e.run.now();
        const std::string loaded = " GLO:ACUANOINI & GLO:ACUMESINI " + loc.fch_ini_acm.ano() + loc.fch_ini_acm.mes();
        e.log(" Antes   ", name, " locHraini$ ", start, loaded);
        const auto answer = service();
        const Time end = e.run.now();
        e.log(" Despues ", name, " locHraini$ ", start, " locHraFIN$ ", end, " tiempo = ", end - start, loaded);
        return answer;
    }
};

// dates.cpp
void set_month_dates(Case& c);
void set_final_dates(Case& c, const Nom& nom);
/// From the liquidation on, the severance's calendar is the average's when "Pmc:TipCldCes" is blank.
void start_liquidation(Case& c);
/// `manejofebrero` at the end of the consolidation: the days that complete February to 30 when it ends on its last
/// day, under "C".
int february_days(const Case& c, const Calendar& calendar);

// leavers.cpp
enum class Verdict { consolidate, leave_out, payments_only };
Verdict valida_retiro(Case& c);
/// `VALIDA_PAGOS`: what the grouping paid in the month; always 0 outside the monthly mode.
double valida_pagos(const Case& c, const RowSettings& row, std::string_view agrupa);

/// "Pmc:Npag": whether the employee was settled this month for passing to an integral salary. Such an employee is
/// liquidated as a leaver at the end of the consolidation.
bool changed_regime(Case& c);

// ces_rows.cpp
/// `Ces_paga`.
History ces_paga(const Case& c);

}  // namespace vorta::severance
