#pragma once

// The tables of the accounting posting.

#include "runtime/sql/record.h"
#include "suite/zedra/structure.h"

namespace vorta {

/// An accounting rule.
struct Ccu {
    std::string concepto, cuenta, tipo, tp_fte, idf_prv, comprobante, ind_tercero, nit, tipotercero, ind_cco, ccosto,
        cco_eq, estructura, cod_fiscal, ind_aplica;
    VORTA_RECORD("CCU", concepto, cuenta, tipo, tp_fte, idf_prv, comprobante, ind_tercero, nit, tipotercero, ind_cco,
                 ccosto, cco_eq, estructura, cod_fiscal, ind_aplica)
};

/// An account.
struct Puc {
    std::string cuenta, descripcion;
    std::int64_t cnspuc = 0;
    VORTA_RECORD("PUC", cuenta, descripcion, cnspuc)
};

/// An account substitution.
struct Cps {
    std::string concepto, cuenta, ccosto;
    int integral = 0;
    std::string cuenta_nueva;
    VORTA_RECORD("CPS", concepto, cuenta, ccosto, integral, cuenta_nueva)
};

/// A third party.
struct Trc {
    std::string nit, idtercero;
    VORTA_RECORD("TRC", nit, idtercero)
};

/// A payroll movement.
struct Rzd : Structure {
    std::int64_t cnsrzd = 0;
    std::string empleado, ano, mes, concepto, estado;
    double valor = 0, horas = 0;
    std::string excluye;
    VORTA_RECORD("RZD", cnsrzd, empleado, ano, mes, concepto, estado, valor, horas, excluye, VORTA_STRUCTURE)
};

/// A distribution.
struct Dnom {
    std::int64_t cnsdnom = 0;
    std::string tipo, codigo, indicetrc, tpdistribuye, ano, mes, periodo;
    double porcentaje = 0;
    VORTA_RECORD("DNOM", cnsdnom, tipo, codigo, indicetrc, tpdistribuye, ano, mes, periodo, porcentaje)
};

/// A line of a distribution.
struct Dnox : Structure {
    std::int64_t cnsdnom = 0;
    std::string codigodist;
    double porcentaje = 0;
    std::string signo, mnjagrupacion, agrupacionsuma, agrupaciondist, cdgcia;
    VORTA_RECORD("DNOX", cnsdnom, codigodist, porcentaje, signo, mnjagrupacion, agrupacionsuma, agrupaciondist, cdgcia,
                 VORTA_STRUCTURE)
};

}  // namespace vorta
