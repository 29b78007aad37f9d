// The deferral. A payment of month m adds a (13 - m)-th of itself to the appropriation of every month up to
// December. What is still to be appropriated lives only in last month's row.

#include <algorithm>
#include <tuple>

#include "policies/bonus/bonus.h"
#include "policies/bonus/line.h"
#include "runtime/number.h"

namespace vorta::bonus::deferral {
namespace {

struct Deferred {
    std::string empleado;
    Date f_cons;
    double vlrsldact = 0;  ///< Still to be appropriated.
    double vlrapract = 0;  ///< The monthly instalment.
    double vlrcontt = 0;   ///< All that has been deferred.
    VORTA_RECORD("ECS", empleado, f_cons, vlrsldact, vlrapract, vlrcontt)
};

/// A payment of the accounting period, or one of a period that cannot be, which no period would take. Its date
/// decides nothing here, so it is not read.
struct Payment {
    std::string empleado, concepto;
    double valor = 0;
    std::string ano, mes;
    VORTA_RECORD("ACU", empleado, concepto, valor, ano, mes)
};

bool digits(const std::string& text, std::size_t count) {
    return text.size() == count && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// Throws `BadData` for a payment whose accounting year or month cannot be one, which no period would take.
void require_period(const Payment& payment) {
    const bool year = digits(payment.ano, 4);
    if (year && digits(payment.mes, 2) && payment.mes >= "01" && payment.mes <= "12") return;
    const bool by_year = !year;
    throw BadData{
        concat("Periodo mal escrito en ACU:", by_year ? "ANO '" : "MES '", by_year ? payment.ano : payment.mes, "'")};
}

/// What this month does to what is deferred.
struct Deferral {
    double vlr_sal_act_ant = 0;  ///< Still to be appropriated at the start of the month.
    double vlr_pag_act = 0;      ///< Paid in the month, and now deferred.
    double apropiacion = 0;      ///< Appropriated in the month.
    double vlr_cons = 0;         ///< Still to be appropriated at its end.
    double vlrcontt = 0;         ///< All that has been deferred.
};

struct Line : Who {
    double vlr_sal_act_ant = 0, vlr_pag_act = 0, apropiacion = 0, vlr_cons = 0, vlrcontt = 0;
};

/// The payments that are deferred. They go by the accounting period, not by their date.
class Payments {
public:
    explicit Payments(PolicyRun& run)
        : members_{run.drumo.grouping(run.variables.text(pmc("Pmc:Agrup_Cpt_Pag")))},
          ano_{run.ctx.ano_a},
          mes_{run.ctx.mes_m} {
        sql::List concepts;
        for (const Cad& member : members_) concepts.push_back(member.concepto);
        // The payments of a period that cannot be are judged as the period's own are read, in the same walk.
        query_ = {.condition = {"ACU.CONCEPTO IN (?) AND (ACU.ANO = ? AND ACU.MES = ? OR " +
                                    sql::not_a_period(run.ctx.db.engine(), "ACU.ANO", "ACU.MES") + ")",
                                concepts, ano_, mes_},
                  .order = "CONCEPTO, VALOR",
                  .shown = BatchQuery<Payment>::Shown{
                      "EMPLEADO, CONCEPTO, VALOR",
                      {"ACU.ANO = ? AND ACU.MES = ? AND ACU.CONCEPTO IN (?)", ano_, mes_, concepts}}};
    }

    /// `BUSCAR_PAGO`: nothing for an employee without any.
    std::optional<double> of(Employee& e) const {
        if (members_.empty()) return std::nullopt;
        const std::span<const Payment> payments = e.rows(query_);
        const auto unplaced = [&](const Payment& payment) { return payment.ano != ano_ || payment.mes != mes_; };
        // The first in the order of concept, year and month, as a reader of them alone would come upon it.
        const Payment* first_unplaced = nullptr;
        for (const Payment& payment : payments)
            if (unplaced(payment) &&
                (!first_unplaced || std::tie(payment.concepto, payment.ano, payment.mes) <
                                        std::tie(first_unplaced->concepto, first_unplaced->ano, first_unplaced->mes)))
                first_unplaced = &payment;
        if (first_unplaced) require_period(*first_unplaced);
        std::optional<double> total;
        for (const Payment& payment : payments)
            for (const Cad& member : members_)
                if (member.concepto == payment.concepto)
                    total = total.value_or(0) + (member.signo == "+" ? 1 : -1) * payment.valor * member.porcent / 100;
        e.trace(" BUSCAR_PAGO FILTRO ", e.last_statement());
        return total;
    }

private:
    std::span<const Cad> members_;
    std::string ano_, mes_;
    BatchQuery<Payment> query_;
};

/// Last month's first row with a balance.
std::optional<Deferred> buscar_ecs_ant(Employee& e) {
    const std::vector<Deferred> rows = e.balances<Deferred>(e.run.concepto, month_before(e.run.f_cierre));
    if (!rows.empty()) e.trace(" FILTRO ECS ", e.last_statement());
    for (const Deferred& row : rows)
        if (row.vlrsldact != 0) return row;
    return std::nullopt;
}

/// The deferral asks only whether the employee has retired, not when he left or was pensioned.
constexpr std::string_view unread_columns[] = {"F_RETIRO", "F_JUBILADO"};

/// Over how many months a payment of that date is spread.
int months_left(Date date) { return 13 - date.month(); }

void trace_deferral(const Employee& e, int divisor, double cuota, const Deferral& d) {
    e.trace(" DIVISOR# ", divisor, " CUOTA$ ", cuota, " VLR_CONS$ ", d.vlr_cons, " VlrSalActAnt$ ", d.vlr_sal_act_ant,
            " Apropiacion$ ", d.apropiacion, " VlrPagAct$ ", d.vlr_pag_act, " Vlrcontt$ ", d.vlrcontt,
            " MONTH(loc:f_consol) ", e.run.f_cierre.month(), " EMP:ESTADO ", e.emp.estado);
}

/// In December, or for a leaver, all that is still deferred is appropriated at once.
Deferral defer(const Employee& e, const Deferred& previous, double paid) {
    const int month = e.run.f_cierre.month();
    const int divisor = months_left(e.run.f_cierre);
    const double cuota = paid > 0 ? round_to(paid / divisor) : 0;
    const bool all_at_once = month == 12 || e.emp.estado == "R";

    const Deferral d{
        .vlr_sal_act_ant = previous.vlrsldact,
        .vlr_pag_act = paid,
        .apropiacion = all_at_once ? previous.vlrsldact + paid : previous.vlrapract + cuota,
        .vlr_cons = all_at_once ? 0 : previous.vlrsldact - previous.vlrapract - cuota + paid,
        .vlrcontt = previous.vlrcontt + paid,
    };
    trace_deferral(e, divisor, cuota, d);
    return d;
}

void graba_ecs(Employee& e, const Deferral& d, const Signature& signature) {
    e.trace(" Inicia Graba_ecs Empleado ", e.emp.empleado, " GLO:F_CIERRE ", e.run.f_cierre, " loc:cpt_cns ",
            e.run.concepto);
    const Figures figures{.vlr_cons = d.vlr_cons,
                          .vlr_sal_act_ant = d.vlr_sal_act_ant,
                          .apropiacion = d.apropiacion,
                          .vlr_pag_act = d.vlr_pag_act};
    Ecs& row = move_ecs(e, figures, {});
    row.vlrcontt = d.vlrcontt;
    signature.sign(row);
    trace_row(e, row);
}

Line line_of(Employee& e, const Deferral& d) {
    Line line{Who{e}};
    line.vlr_sal_act_ant = d.vlr_sal_act_ant;
    line.vlr_pag_act = d.vlr_pag_act;
    line.apropiacion = d.apropiacion;
    line.vlr_cons = d.vlr_cons;
    line.vlrcontt = d.vlrcontt;
    return line;
}

Listing<Line> deferral_listing(const PolicyRun& run) {
    const auto saldo = amount("Saldo\nConsolidado", &Line::vlr_cons, "n-12");
    return {
        .layout = report_layout(run, "Consolidacion de Diferidos"),
        .columns = {text("Empleado", &Line::empleado), text("Apellidos         Nombre", &Line::apenmb, "s30"),
                    amount("Saldo\nAnterior", &Line::vlr_sal_act_ant, "n-12").summed(),
                    amount("Pagos\ndel Mes", &Line::vlr_pag_act, "n-12").summed(),
                    amount("Apropiacion", &Line::apropiacion, "n-12").summed(), saldo.summed(),
                    amount("Total\nDiferido", &Line::vlrcontt, "n-12").summed(),
                    date("Fecha\nAntiguedad", &Line::f_antiguedad)},
        .summary = {saldo.in_summary("Consolidado", "N11b")},
        .text = {.columns = text_columns<Line>({
                     amount(" Saldo Anterior", &Line::vlr_sal_act_ant, "n-015"),
                     amount(" Pagos del Mes", &Line::vlr_pag_act, "n-015"),
                     amount(" Apropiacion", &Line::apropiacion, "n-015"),
                     amount(" Saldo", &Line::vlr_cons, "n-015"),
                     amount(" Total Diferido", &Line::vlrcontt, "n-015"),
                 })},
    };
}

}  // namespace
}  // namespace vorta::bonus::deferral

void vorta::sdife(PolicyRun& run) {
    using namespace bonus;
    open_run(run, "Sdife");
    const ConceptVariables& v = run.variables;
    const UnionSections sections{v.text(pmc("Pmc:EMVVariable")), v.text(pmc("Pmc:EMVSeccion")),
                                 UnionSections::Match::list_in_section};
    const deferral::Payments payments{run};
    const Signature signature{run.ctx};
    const int divisor = deferral::months_left(run.f_cierre);
    std::int64_t with_balance = 0, found = 0;

    Walk walk{run.criteria_order(), TraceSwitch::by_employee(v)};
    walk.unread_columns = deferral::unread_columns;
    const Trace trace{run.log, walk.trace.debug};
    const std::string gap(22, ' ');
    walk.begin = [&] {
        log_condition(run);
        trace(gap);
        trace(" -- INICIA SDIFE  ----");
    };
    walk.finish = [&] {
        trace(" --FIN Buscar_ecs_ant RECORDS(QECS) ", with_balance);
        trace(" RECORDS(QECS) ", found, " RECORDS(QEMP) ", found, " RECORDS(QPAG) 0");
        trace(" --RECORDS(QECS) ", found, " RECORDS(QPAG) 0 RECORDS(QEMP) ", found, " DIVISOR# ", divisor);
        if (found > 0) run.log(" RECORDS(QEMP) ", found, " Loc:FchFnlCns_O ", run.f_cierre);
        trace(" -- FIN SDIFE ----");
        trace(gap);
    };

    run.consolidate(deferral::deferral_listing(run), walk, [&](Employee& e) -> std::optional<deferral::Line> {
        const auto previous = deferral::buscar_ecs_ant(e);
        const auto paid = payments.of(e);
        if (!previous && !paid) return std::nullopt;
        ++found;
        with_balance += previous.has_value();
        e.trace(" 0-. Empleado ", e.emp.empleado, named("Pmc:Debug"), e.trace.level(), named("Pmc:DebugEmp"),
                walk.trace.debug_emp, " DIVISOR# ", divisor);
        e.trace(" ------------INICIA CONCEPTO ", run.concepto, " EMPLEADO ", e.emp.empleado);
        sections.apply(e);
        const deferral::Deferral d = deferral::defer(e, previous.value_or(deferral::Deferred{}), paid.value_or(0));
        deferral::graba_ecs(e, d, signature);
        return deferral::line_of(e, d);
    });
}
