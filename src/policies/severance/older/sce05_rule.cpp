#include "policies/severance/older/sce05_rule.h"

#include "policies/severance/older/variables.h"
#include "policies/severance/older/weighted_salary.h"
#include "runtime/day_count.h"

namespace vorta::severance::older {
namespace {

constexpr int whole_units = 0;

std::optional<bool> real_days_or_blank(const std::string& letter) {
    if (letter.empty()) return std::nullopt;
    return letter == "J";
}

class Rule {
public:
    Rule(Employee& e, const Sce05Settings& pmc, const Parameters& parameters)
        : e_{e},
          emp_{e.emp},
          trace_{e.trace},
          f_cierre_{e.run.f_cierre},
          pmc_{pmc},
          parameters_{parameters},
          pce_{parameters.pce},
          cpt_{parameters.cpt},
          basis_{basis_of(e, parameters, Spelling::plain)},
          calendar_{pmc.tip_cld.empty() ? std::string{left(basis_.nom.calendario, 1)} : pmc.tip_cld},
          f_ini_{period_start(emp_, basis_, pce_)},
          window_{average_window()} {}

    Line calculo_cesantias() const {
        Line line{e_, basis_, ces_paga(e_, basis_, parameters_, {.decimals = whole_units})};
        const Salary salary = daily_salary();
        const double dias_t_t = severance_days(salary.absences.w_aus);
        line.f_ini = f_ini_;
        line.dias_t_t = round_to(dias_t_t);
        line.dias_r = round_to(salary.absences.w_aus);
        line.sal_pro = round_to(salary.sal_pro_cpt);

        const double vlr_cst_cns = dias_t_t * line.sal_pro * cpt_.factor / 100;
        trace_(" Loc:VlrCstCns = Dias_T_T$ * Sal_Pro_CPT$ * CPT:Factor ", vlr_cst_cns, " Dias_T_T$ ", dias_t_t,
               " Sal_Pro_CPT$ ", line.sal_pro, " CPT:Factor ", cpt_.factor, " CesPgdL50$ 0");
        trace_(" RPT:Ces_Con_Ant ", line.ces_con_ant, " CesAntL50$ ", basis_.ley50 ? line.ces_con_ant : 0,
               " RPT:CesPagAct ", line.ces_pag_act, " CesPgdL50$ 0");

        const Date fch_pag_int = interest_start(line);
        const double prc_int = interest_months(fch_pag_int);
        // Whoever has drawn more than is due owes no interest on it.
        line.settle(vlr_cst_cns, vlr_cst_cns > line.ces_con_pag ? prc_int : 0, whole_units);
        line.cst_cau_ttl = round_to(vlr_cst_cns);
        trace_(" Dias totales ", dias_t_t, " W_AUS$ ", salary.absences.w_aus, " RPT:Sal_Pro ", line.sal_pro,
               " Loc:VlrCstCns ", vlr_cst_cns, " RPT:CesPagAct ", line.ces_pag_act, " RPT:Cst_Cau_Ttl ",
               line.cst_cau_ttl);

        write_ces(line, salary.absences.w_aus, fch_pag_int);
        return line;
    }

private:
    struct Window : Period {
        int dias_ing = 0;  ///< Its days, when the hire date has cut it short.
    };
    struct Absences {
        double w_aus;      ///< In the period that earns severance.
        double w_aus_tot;  ///< In the window of the average.
    };
    struct Salary {
        double sal_pro_cpt;  ///< A day of basic salary and of variable pay.
        Absences absences;
    };

    int days(Date from, Date to) const {
        return calendar_.real_days ? days_actual(from, to) : days_360_end_capped(from, to);
    }

    Window average_window() const {
        const auto found = pmc_.last_periods.find({emp_.tipo_nom, emp_.clase_nom});
        const Date fch_fin_acm = found == pmc_.last_periods.end() ? Date{} : found->second;
        const Date f_fin = date_or(fch_fin_acm, f_cierre_);
        trace_(" F_FIN$ ", f_fin, " f_antiguedad ", emp_.f_antiguedad, " Glo:f_cierre ", f_cierre_, " Pmc:VLR_2 ",
               pmc_.vlr_2, Shown{parameters_.variables, pmc("Pmc:UltPerCer")}, " loc:FchFinAcm ", fch_fin_acm);

        Window window{{f_fin - pmc_.vlr_2 + 1, f_fin}};
        if (window.from < emp_.f_antiguedad) {
            window = {{emp_.f_antiguedad, f_fin}, days(emp_.f_antiguedad, f_fin)};
            trace_(" Dias INGRESO ", window.dias_ing, " F_cierre$ ", f_fin, " F_Ini$ ", window.from);
        }
        trace_(" ");
        trace_(" Antes de TomarSlrBsc F_FIN$ ", f_fin, " f_ini$ ", window.from, " f_antiguedad ", emp_.f_antiguedad,
               " Glo:f_cierre ", f_cierre_, " Pmc:VLR_2 ", pmc_.vlr_2, " CPT:Valor ", cpt_.valor);
        return window;
    }

    Salary daily_salary() const {
        if (pmc_.debug_all) time_reading_of_pay();
        const double sal_pro_liq = tomar_slr_bsc(e_, basis_, calendar_, pmc_.by_union[emp_.rel_sindical].dias_minimos);
        trace_("  Despues de TomarSlrBsc F_Ini$ ", window_.from, " F_FIN$ ", window_.to, " Sal_Pro_LIQ$ ", sal_pro_liq,
               " F_cierre$ ", window_.to, " CPT:Valor ", cpt_.valor);
        trace_(" ");

        const double w_vlr = variable_pay();
        trace_(" W_VLR$ ", w_vlr, " Pmc:Agrup_CPT_BA ", pmc_.agrup_cpt_ba, " F_Ini$ ", window_.from, " F_FIN$ ",
               window_.to);
        const Absences absences = hallar_aus_enk();
        const double w_prom = daily_average(w_vlr, absences);
        trace_(" W_VLR$ ", w_prom, " Sal_Pro_LIQ$ ", sal_pro_liq, " Sal_Pro_CPT$ ", sal_pro_liq + w_prom);
        return {sal_pro_liq + w_prom, absences};
    }

    double variable_pay() const { return e_.drumo.o_salpro(emp_, pmc_.agrup_cpt_ba, window_.from, window_.to); }

    double daily_average(double w_vlr, const Absences& absences) const {
        const double net_days = cpt_.valor - absences.w_aus_tot;
        const double w_prom = window_.dias_ing > 0 ? w_vlr / window_.dias_ing
                              : !pmc_.resta_aus    ? divide(w_vlr, cpt_.valor, "CPT:VALOR")
                                                   : divide(w_vlr, net_days, "CPT:VALOR - ausencias");
        trace_(" Despues de Ausencias W_VLR$(ACU) ", w_vlr, " CPT:Valor ", cpt_.valor, " w_prom$ ", w_prom, " w_Aus$ ",
               absences.w_aus, " w_AusTot$ ", absences.w_aus_tot, " Dias_Ing$ ", window_.dias_ing,
               Shown{parameters_.variables, pmc("Pmc:RestaAus")});
        trace_(" W_VLR$(ACU) ", w_vlr, " Dias_Ing$ ", window_.dias_ing, " w_prom$ ", w_prom, " DIAS ", net_days);
        return w_prom;
    }

    Absences hallar_aus_enk() const {
        const std::string& grouping = pmc_.agrup_cpt_bh;
        trace_(" F_IniAus$ ", f_ini_, " PCE:F_Ult_Cons ", pce_.f_ult_cons, " EMP:Rel_Laboral ", emp_.rel_laboral,
               " VSY:Rel_Ley50 ", e_.run.vsy.rel_ley50);
        trace_(" Antes de Ausencias F_IniAus$ ", f_ini_, " PCE:F_Ult_Cons ", pce_.f_ult_cons, " EMP:F_Antiguedad ",
               emp_.f_antiguedad, " EMP:Fch_L50 ", emp_.fch_l50, " CPT:Valor ", cpt_.valor);
        trace_("");
        trace_(" Inicia HallarAusEnk w_Aus$ 0 F_IniAus$ ", f_ini_, " F_FIN$ ", window_.to, " PMC:AGRUP_CPT_BH ",
               grouping);
        const double w_aus = absences_since(f_ini_, "w_Aus$");
        trace_(" Contin HallarAusEnk w_Aus$ ", w_aus, " F_Ini$ ", window_.from, " F_FIN$ ", window_.to,
               " PMC:AGRUP_CPT_BH ", grouping);
        const double w_aus_tot = absences_since(window_.from, "w_AusTot$");
        trace_("");
        trace_(" Fin HallarAusEnk w_Aus$ ", w_aus, " F_IniAus$ ", f_ini_, " F_FIN$ ", window_.to, " w_AusTot$ ",
               w_aus_tot, " F_INI$ ", window_.from, " F_FIN$ ", window_.to);
        return {w_aus, w_aus_tot};
    }

    double absences_since(Date from, const char* name) const {
        const auto count = [&] { return e_.drumo.o_revapeacu(emp_, pmc_.agrup_cpt_bh, from, window_.to); };
        if (!pmc_.debug_all) return count();

        const Time start = e_.run.now();
        e_.log("         ");
        e_.log(" Antes   o_RevApeACU locHraini$ ", start, " ", pmc_.carga_acu, first_month_of_pay());
        const double absent = count();
        const Time end = e_.run.now();
        e_.log(" Despues o_RevApeACU ", name, " ", absent, " locHraini$ ", start, " locHraFIN$ ", end,
               " tiempo = ", end - start, " ", pmc_.carga_acu, first_month_of_pay());
        return absent;
    }

    double severance_days(double w_aus) const {
        trace_(" F_Ini$ ", f_ini_, " PCE:F_Ult_Cons ", pce_.f_ult_cons, " EMP:F_Antiguedad ", emp_.f_antiguedad,
               " EMP:Fch_L50 ", emp_.fch_l50);
        const int served = days(f_ini_, f_cierre_);
        trace_(" Dias totales antes restar ausencias ", served, " F_Ini ", f_ini_, " F_Cierre ", f_cierre_);
        const double worked = served - w_aus;
        trace_(" Dias totales antes restar ausencias ", worked, " W_AUS$ ", w_aus, " pmc:Vlr_1 ", pmc_.vlr_1,
               " EMP:Rel_Laboral ", emp_.rel_laboral, " VSY:Rel_Ley50 ", e_.run.vsy.rel_ley50);
        return basis_.ley50 ? std::min<double>(worked, pmc_.vlr_1) : worked;
    }

    Date interest_start(const Paid& paid) const {
        // It starts with the year even for someone hired during it. Stored interest rests on that.
        const Date usual = f_ini_ < paid.fch_ctl_int ? paid.fch_ctl_int : pce_.f_ult_cons + 1;
        trace_(" Pmc:IntUltFec ", parameters_.variables.text(pmc("IntUltFec")), " loc:fechaant ", paid.fechaant,
               " EMP:Fch_L50 ", emp_.fch_l50, " Loc:FchPagInt ", usual);
        // Without a paid row there is no later start to take: the usual one already heeds the Ley 50 date.
        if (!pmc_.int_ult_fec || !paid.fechaant) return usual;
        return paid.fechaant < emp_.fch_l50 ? emp_.fch_l50 : paid.fechaant + 1;
    }

    double interest_months(Date from) const {
        const bool real_days = pmc_.real_day_interest.value_or(calendar_.real_days);
        const double months =
            months_of(real_days ? days_actual(from, f_cierre_) : days_360_end_capped(from, f_cierre_));
        if (trace_)
            trace_(" Intereses ", months, " Glo:f_cierre ", f_cierre_, " Loc:FchPagInt ", from, " Loc:DiaMes ",
                   legal::month_days, " Loc:IntJul 0 Loc:DiaLiq ", real_days ? 0 : f_cierre_.at_most_30th().day());
        return months;
    }

    void write_ces(const Line& line, double w_aus, Date fch_pag_int) const {
        std::optional<Ces> row = cre_ces(e_, line);
        if (!row) return;
        row->ces_pag_ant = line.ces_con_pag;
        row->dias_aus = w_aus;
        row->ces_cau = line.ces_con_cau;
        row->ces_pag_ano = line.ces_pag_act;
        row->f_ini_int = fch_pag_int;
        e_.write_ces(f_cierre_, *std::move(row));
    }

    void time_reading_of_pay() const {
        const Time start = e_.run.now();
        e_.log(" Inicia liq:CargaAcu ", pmc_.carga_acu, " Antes    de Cargar ACU horaini$ ", e_.run.started,
               Shown{parameters_.variables, pmc("Liq:TipCargaAcu")}, " f_ini$ ", window_.from, " EMP:F_ANTIGUEDAD ",
               emp_.f_antiguedad);
        variable_pay();
        const Time end = e_.run.now();
        e_.log(" Despues liq:CargaAcu ", pmc_.carga_acu, " Despues de Cargar ACU lochraINI$ ", start, " locHraFIN$ ",
               end, " tiempo = ", end - start);
        e_.log(first_month_of_pay(), " emp:f_antiguedad ", emp_.f_antiguedad);
    }

    std::string first_month_of_pay() const {
        const Date from = pmc_.pay_from_hire_date ? emp_.f_antiguedad : window_.from;
        return " GLO:ACUANOINI & GLO:ACUMESINI " + (pmc_.loads_pay ? from.ano() + from.mes() : "");
    }

    Employee& e_;
    const Emp& emp_;
    const Trace& trace_;
    const Date f_cierre_;
    const Sce05Settings& pmc_;
    const Parameters& parameters_;
    const Pce& pce_;
    const Cpt& cpt_;
    const Basis basis_;
    const Calendar calendar_;
    const Date f_ini_;     ///< Start of the period that earns severance.
    const Window window_;  ///< Of the average.
};

}  // namespace

Calendar::Calendar(std::string stored)
    : letter{std::move(stored)},
      real_days{letter == "J"},
      commercial_dates{letter == "C"},
      // The February complement reads the letter in either case, where the other counts keep its case.
      february{same(letter, "C")} {}

Sce05Settings::Sce05Settings(PolicyRun& run, const ConceptVariables& v)
    : npag{v.is(pmc("Pmc:Npag"), "S")},
      emp_sena_ley50{v.text(pmc("Pmc:EmpSenaLey50"))},
      agrup_cpt_ba{v.text(pmc("Agrup_Cpt_BA"))},
      agrup_cpt_bh{v.text(pmc("Agrup_Cpt_BH"))},
      vlr_1{v.integer(pmc("Vlr_1"))},
      vlr_2{v.integer(pmc("Vlr_2"))},
      tip_cld{v.text(pmc("TipCld"))},
      real_day_interest{real_days_or_blank(v.code(pmc("CldInt")))},
      int_ult_fec{v.is(pmc("IntUltFec"), "S")},
      resta_aus{!v.is(pmc("Pmc:RestaAus"), "N")},
      by_union{v, "RS"},
      debug_all{v.integer(pmc("DebugAll")) != 0},
      carga_acu{left(run.drumo.leervsv("liq:CargaAcu", "Cargar Acumulados", "S"), 1)},
      loads_pay{same(carga_acu, "S")},
      pay_from_hire_date{v.is(pmc("Liq:TipCargaAcu"), "A")} {
    if (!v.is(pmc("Pmc:UltPerCer"), "S")) return;
    for (const Cpr& period : run.drumo.all<Cpr>())
        if (!period.estado.empty() && period.tipoperiodo.empty() && period.f_fin <= run.f_cierre)
            last_periods[{period.tipo_nom, period.clase_nom}] = period.f_fin;
}

Line sce05_rule(Employee& e, const Sce05Settings& pmc, const Parameters& parameters) {
    return Rule{e, pmc, parameters}.calculo_cesantias();
}

}  // namespace vorta::severance::older
