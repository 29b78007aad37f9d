#pragma once

#include "listing/document.h"
#include "runtime/sql/record.h"

namespace vorta::reports {

/// What the listings show of a balance.
struct Balance {
    std::string empleado, concepto, nivel, ccosto;
    double sal_bas = 0, sal_pro = 0, diar_r = 0, prdsldant = 0, prdsldact = 0;
    double vlrsldant = 0, vlrcontt = 0, vlrpagacu = 0, vlrpagact = 0, vlrapract = 0, vlrsldact = 0;
    VORTA_RECORD("ECS", empleado, concepto, nivel, ccosto, sal_bas, sal_pro, diar_r, prdsldant, prdsldact, vlrsldant,
                 vlrcontt, vlrpagacu, vlrpagact, vlrapract, vlrsldact)
};

/// What they show of its employee.
struct Holder {
    std::string apellido, nombre, estado;
    Date f_antiguedad, f_ult_salar, f_vcmt_contr;
    VORTA_RECORD("EMP", apellido, nombre, estado, f_antiguedad, f_ult_salar, f_vcmt_contr)

    std::string nombemp() const { return nombre.empty() ? apellido : apellido + ' ' + nombre; }
};

/// The classification group that an employee is listed in. Without criteria its texts are blank.
struct GroupHeader {
    std::vector<std::string> key;  ///< The values of the criteria's fields.
    std::string camrpmto;          ///< The names of those fields, joined by ",".
    std::string rpmto;             ///< Their values, joined.
    std::string descpmto;          ///< The values' descriptions, joined by ",".
    std::shared_ptr<const listing::Letterhead> letterhead;
};

/// One listed row.
struct Line : Balance, Holder {
    std::string descripcion;  ///< Of the concept.
    std::shared_ptr<const GroupHeader> group;
    double saldo_inicial = 0;  ///< The concept's balance in December of the year before.
    double pagos = 0;          ///< The concept's `vlrpagacu`, added up over the year's rows so far.
};

}  // namespace vorta::reports
