#include "balances/import_lines.h"

#include <algorithm>
#include <tuple>

#include "balances/closed_dates.h"
#include "balances/key.h"
#include "frame/date_state.h"

namespace vorta::balances {
namespace {

constexpr std::size_t lines_per_batch = 2000;

/// Takes the lines a batch at a time: it reads the batch's employees and its stored keys, and adds its rows, in bulk.
class Importer {
public:
    Importer(Context& ctx, const Import& import, std::int64_t lines)
        : ctx_{ctx},
          import_{import},
          trace_{ctx.log, import.trace},
          closed_dates_{ctx},
          progress_{ctx, "Importando Saldos Iniciales", lines} {
        for (std::string& concepto : ctx.db.texts("SELECT CONCEPTO FROM CPT")) concepts_.insert(std::move(concepto));
    }

    void take_batch(std::span<const Arc> lines) {
        read_employees_of(lines);
        read_stored_keys_of(lines);
        rows_.clear();
        for (const Arc& arc : lines) {
            progress_.advance(arc.empleado);
            take(arc);
        }
        add_rows();
    }

    const ImportTally& tally() const { return tally_; }

private:
    /// Without a date when the line's is malformed.
    Key key_of(const Arc& arc) const {
        if (!import_.apr_epl) return {arc.empleado, ctx_.ano_a, ctx_.mes_m, import_.concepto, ctx_.f_d};
        return {arc.empleado, arc.ano, arc.mes, arc.concepto, convierte_fecha(arc.f_fecha).value_or(Date{})};
    }

    void read_employees_of(std::span<const Arc> lines) {
        sql::List codes;
        for (const Arc& arc : lines) codes.push_back(arc.empleado);
        employees_ = read_employees(ctx_.db, {"EMP.EMPLEADO IN (?)", codes}, {}, static_cast<int>(codes.size()));
    }

    const Emp* find_employee(const std::string& empleado) const {
        const auto found = std::ranges::lower_bound(employees_, empleado, {}, &Emp::empleado);
        return found != employees_.end() && found->empleado == empleado ? &*found : nullptr;
    }

    void read_stored_keys_of(std::span<const Arc> lines) {
        std::map<Stretch, sql::List> wanted;
        for (const Arc& arc : lines)
            if (const Key key = key_of(arc); key.f_cons) wanted[Stretch::of(key)].push_back(key.empleado);

        taken_.clear();
        for (const auto& [stretch, codes] : wanted)
            for (const std::string& empleado : ctx_.db.texts("SELECT EMPLEADO FROM ECS WHERE " + stretch.condition() +
                                                             sql::Statement{" AND EMPLEADO IN (?)", codes}))
                taken_.insert({empleado, stretch.ano, stretch.mes, stretch.concepto, stretch.f_cons});
    }

    void take(const Arc& arc) {
        trace_(" ");
        trace_(" IMPORTANDO EMPLEADO ", arc.empleado, " LOC:CONCEPTO ", import_.concepto);
        if (arc.too_long) return refuse(arc, concat("tiene mas de ", Arc::width, " caracteres"));

        const Emp* emp = find_employee(arc.empleado);
        if (!emp) {
            ctx_.log("EMPLEADO ", arc.empleado, " NO EXISTE");
            ++tally_.refused;
            return;
        }
        if (!trim(emp->estado).empty()) {
            ctx_.log("EMPLEADO ", arc.empleado, " RETIRADO");
            ++tally_.retired;
        }

        const Key key = key_of(arc);
        if (import_.apr_epl && trace_) trace_date(arc, key.f_cons);
        if (const std::string fault = fault_of(key, arc, *emp); !fault.empty()) return refuse(arc, fault);
        if (taken_.contains(key)) {
            ctx_.log(" El registro para empleado ", key.empleado, " en la fecha ", key.f_cons, " Para el concepto ",
                     key.concepto, " Ya existe, no se graba");
            ++tally_.duplicates;
            return;
        }

        const auto prdsldact = amount(arc, arc.prdsldact);
        if (!prdsldact) return refuse(arc, concat("dias mal escritos '", trim(arc.prdsldact), "'"));
        const auto vlrsldact = amount(arc, arc.vlrsldact);
        if (!vlrsldact) return refuse(arc, concat("valor mal escrito '", trim(arc.vlrsldact), "'"));
        keep(key, *emp, *prdsldact, *vlrsldact);
    }

    /// Empty for a key that can be written. A row of no concept would be shown by no menu, and the period's
    /// deletion would have taken the row that it was meant to be.
    std::string fault_of(const Key& key, const Arc& arc, const Emp& emp) {
        if (!key.f_cons) return concat("fecha mal escrita '", arc.f_fecha, "'");
        if (!is_digits(key.ano, 4) || !is_digits(key.mes, 2))
            return concat("periodo mal escrito '", key.ano, "' '", key.mes, "'");
        if (!concepts_.contains(key.concepto))
            return key.concepto.empty() ? "sin concepto" : concat("no existe el concepto '", key.concepto, "'");
        if (std::string why = period_fault(key); !why.empty()) return why;
        if (closed_dates_.closed(emp, key.f_cons, key.concepto)) return closed_text(key.f_cons, key.concepto);
        return {};
    }

    /// A row keyed by a period that does not hold its date is shown by no menu; one of a date that two periods hold
    /// could be meant for either, as a run of that date is.
    std::string period_fault(const Key& key) {
        auto found = periods_.find({key.ano, key.mes});
        if (found == periods_.end())
            found = periods_.emplace(std::pair{key.ano, key.mes}, accounting_period(ctx_, key.ano, key.mes)).first;
        if (std::string why = outside_period(ctx_, found->second, key.ano, key.mes, key.f_cons); !why.empty())
            return why;
        // The lines of a file are mostly of one date.
        const std::tuple date{key.ano, key.mes, key.f_cons};
        auto shared = shared_dates_.find(date);
        if (shared == shared_dates_.end())
            shared = shared_dates_.emplace(date, other_period_holding(ctx_, *found->second, key.f_cons)).first;
        return shared->second;
    }

    void refuse(const Arc& arc, const std::string& reason) {
        ctx_.log("LINEA ", arc.number, " EMPLEADO ", arc.empleado, " RECHAZADA: ", reason);
        ++tally_.refused;
    }

    void trace_date(const Arc& arc, Date fecha) const {
        const std::string field = padded(arc.f_fecha, 8);
        trace_(" EMPLEADO ", arc.empleado, " LOC:FECHA ", fecha, " LOC:ARC_FECHA ", field, " LOC:F_FECHA ",
               padded("", 8), " LOC:ANO ", mid(field, 4, 4), " LOC:MES ", mid(field, 2, 2), " LOC:DIA ",
               left(field, 2));
    }

    std::optional<double> amount(const Arc& arc, const std::string& field) const {
        const auto read = convierte_numero(field, import_.separador2);
        if (!read) return std::nullopt;
        if (trace_)
            trace_(" EMPLEADO ", arc.empleado, " loc:separador2 ", padded(import_.separador2, 1), " LOC:CAMPO_N ",
                   padded(field, 12), " Entero$ ", read->negative ? "-" : "", read->entero, " loc:divisodec ",
                   read->divisodec, " Decimal$ ", read->decimales / read->divisodec);
        return read->value();
    }

    void keep(const Key& key, const Emp& emp, double prdsldact, double vlrsldact) {
        Ecs& row = rows_.emplace_back(Ecs{.empleado = key.empleado,
                                          .ano = key.ano,
                                          .mes = key.mes,
                                          .concepto = key.concepto,
                                          .f_cons = key.f_cons,
                                          .prdsldact = prdsldact,
                                          .vlrsldact = vlrsldact,
                                          .nrocontrato = emp.nrocontrato});
        row.take_snapshot(emp);
        row.tp_contr = emp.tp_contr;
        taken_.insert(key);
        ++tally_.added;
        trace_(" GRABA EMPLEADO ", key.empleado);
    }

    void add_rows() {
        ctx_.db.execute("SAVEPOINT LOTE");
        try {
            sql::insert_all(ctx_.db, rows_);
        } catch (const sql::Error&) {
            name_rejected_row();
            throw;
        }
        ctx_.db.execute("RELEASE SAVEPOINT LOTE");
    }

    /// The import is lost already. A bulk insertion does not say which row failed, so they are tried one by one.
    void name_rejected_row() {
        const Ecs* tried = nullptr;
        try {
            ctx_.db.execute("ROLLBACK TO SAVEPOINT LOTE");
            for (const Ecs& row : rows_) sql::insert<Ecs>(ctx_.db, {*(tried = &row)});
        } catch (const sql::Error&) {
            if (tried) ctx_.log(" ERROR AL GRABAR EMPLEADO ", tried->empleado, " Posiblemente Duplicado en el Plano");
        }
    }

    Context& ctx_;
    const Import& import_;
    Trace trace_;
    ClosedDates closed_dates_;
    Progress progress_;
    ImportTally tally_;
    std::map<std::pair<std::string, std::string>, std::optional<Cpc>> periods_;  ///< By year and month.
    /// Why a date of a period cannot be taken, by year, month and date: another period holds it too.
    std::map<std::tuple<std::string, std::string, Date>, std::string> shared_dates_;
    std::set<std::string> concepts_;  ///< Of `CPT`.

    // Of the current batch.
    std::vector<Emp> employees_;  ///< In code order.
    std::set<Key> taken_;         ///< Stored, or about to be.
    std::vector<Ecs> rows_;
};

}  // namespace

ImportTally importa_plano(Context& ctx, const Import& import, std::span<const Arc> lines) {
    Importer importer{ctx, import, std::ssize(lines)};
    for (std::size_t first = 0; first < lines.size(); first += lines_per_batch)
        importer.take_batch(lines.subspan(first, std::min(lines_per_batch, lines.size() - first)));
    return importer.tally();
}

}  // namespace vorta::balances
