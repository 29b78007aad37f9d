#pragma once

// The tables of the accounting posting.

#include "runtime/sql/record.h"
#include "suite/zedra/structure.h"

namespace vorta {

/// An accounting rule.
struct Ccu {
    std::string concepto, cuenta, tipo, tp_fte, idf_prv, comprobante, ind_tercero, nit, tipotercero, ind_cco, ccosto;
    int cco_eq = 0;  ///< Not 0: the line also carries the equivalence of its cost centre.
    std::string estructura, cod_fiscal, ind_aplica;
    VORTA_RECORD("CCU", concepto, cuenta, tipo, tp_fte, idf_prv, comprobante, ind_tercero, nit, tipotercero, ind_cco,
                 ccosto, cco_eq, estructura, cod_fiscal, ind_aplica)
};

/// An account.
struct Puc {
    std::string cuenta, descripcion, cnspuc;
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
    std::string cnsdnom, tipo, codigo, indicetrc, tpdistribuye, ano, mes, periodo;
    double porcentaje = 0;
    VORTA_RECORD("DNOM", cnsdnom, tipo, codigo, indicetrc, tpdistribuye, ano, mes, periodo, porcentaje)
};

/// A line of a distribution.
struct Dnox : Structure {
    std::string cnsdnom, codigodist;
    double porcentaje = 0;
    std::string signo, mnjagrupacion, agrupacionsuma, agrupaciondist, cdgcia;
    VORTA_RECORD("DNOX", cnsdnom, codigodist, porcentaje, signo, mnjagrupacion, agrupacionsuma, agrupaciondist, cdgcia,
                 VORTA_STRUCTURE)
};

#define VORTA_VOUCHER_LINE                                                                                             \
    compania, comprobante, documento, cod_contable, f_trans, descripcion, docto_ref, idtercero, nit, valor, tipo, ano, \
        mes, dia, ano_n, mes_n, periodo_n, cod_fiscal, empleado, concepto, banco_g, sucursal_g, cta_bco_g, tipo_ppr,   \
        cco_eqv, tasa, tipotercero, idsede, cnspuc, ind_aplica, cnstarv, tipo_nom, clase_nom, rel_laboral,             \
        rel_sindical, grupo, subgrupo, area, oficio, dpto, ccosto, cdg_ccf, ubicacion, nivel, seccion, sucursal,       \
        clase_emp, division, subdivision, proyecto, producto, tp_contr

/// A voucher line's value is shown nowhere itself: it is a balance of `ECS`, or a share of one, and is bounded as the
/// balance is. The percentage of a distribution is not bounded.
inline constexpr sql::ColumnPicture mcn_pictures[] = {{"VALOR", "n015"}};

/// The columns of a voucher line that the posting fills.
struct VoucherLine : Structure {
    std::string compania;
    std::string comprobante, documento;  ///< Voucher type and number.
    std::string cod_contable;            ///< The account.
    Date f_trans;
    std::string descripcion, docto_ref, idtercero, nit;
    double valor = 0;
    std::string tipo;  ///< "DB" or "CR".
    std::string ano, mes, dia;
    std::string ano_n, mes_n, periodo_n;  ///< The payroll period.
    std::string cod_fiscal, empleado, concepto;
    std::string banco_g, sucursal_g, cta_bco_g;  ///< The employee's bank account.
    std::string tipo_ppr;                        ///< Its origin: "C" a consolidation, "V" the payroll.
    std::string cco_eqv;                         ///< Equivalence of the cost centre.
    double tasa = 0;                             ///< Percentage of a distribution.
    std::string tipotercero, idsede, cnspuc, ind_aplica;
    std::int64_t cnstarv = 0;  ///< The web request that wrote it.
    std::string sucursal;      ///< The branch: this table stores it in place of `suc_cia`.
    VORTA_RECORD("MCN", VORTA_VOUCHER_LINE)
    static constexpr std::span<const sql::ColumnPicture> pictures = mcn_pictures;
};

/// A voucher line, with the columns that only the rest of the suite fills. The database numbers it in `CNSMCN`.
struct Mcn : VoucherLine {
    double base = 0, factor = 0, vlrotramnd = 0, horas = 0, ndias = 0, valor_cree = 0, basico = 0, devengado = 0;
    std::int64_t cnsempz = 0, cnsppr = 0, cnscat = 0, cnsccu = 0;
    std::string n_factura, o_compra, rmr, estado, n_cheque, codigo_ppr, grupo_ppr, agrupa_trapr, nro_maquina,
        activacion, mcpcns, moneda, formapago, cptoret, n_prestamo, remision, convenio, cptconvenio, cnsempp,
        nrointernorzd, cnsfct, cdgcia, nrocontrato, ind_sust_p, fch_crea, fch_mdf, usuario, tipo_planilla, origen,
        ind_tercero, ind_cco;
    VORTA_RECORD("MCN", VORTA_VOUCHER_LINE, base, factor, vlrotramnd, horas, ndias, valor_cree, basico, devengado,
                 cnsempz, cnsppr, cnscat, cnsccu, n_factura, o_compra, rmr, estado, n_cheque, codigo_ppr, grupo_ppr,
                 agrupa_trapr, nro_maquina, activacion, mcpcns, moneda, formapago, cptoret, n_prestamo, remision,
                 convenio, cptconvenio, cnsempp, nrointernorzd, cnsfct, cdgcia, nrocontrato, ind_sust_p, fch_crea,
                 fch_mdf, usuario, tipo_planilla, origen, ind_tercero, ind_cco)
};

/// The part of a balance that falls to one structure.
struct Ecse : Structure {
    std::string empleado, ano, mes, concepto;
    Date f_cons;
    std::string tipoest, codigoest;  ///< The structure's name and its value.
    double prdcons = 0, vlrcons = 0;
    VORTA_RECORD("ECSE", empleado, ano, mes, concepto, f_cons, tipoest, codigoest, prdcons, vlrcons, VORTA_STRUCTURE)
};

}  // namespace vorta
