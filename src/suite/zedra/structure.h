#pragma once

#include <string>

namespace vorta {

/// Where an employee stands in the company: the twenty fields that `ECS` and `CES` rows keep a snapshot of.
struct Classification {
    std::string tipo_nom, clase_nom;  ///< Payroll type and class.
    std::string rel_laboral;          ///< Labour relation: it tells the severance regime and integral salaries.
    std::string rel_sindical;         ///< Union relation.
    std::string grupo, subgrupo, area;
    std::string oficio;   ///< Trade.
    std::string dpto;     ///< Department.
    std::string ccosto;   ///< Cost centre.
    std::string cdg_ccf;  ///< Family-compensation fund.
    std::string ubicacion, nivel, seccion;
    std::string suc_cia;  ///< Branch.
    std::string clase_emp, division, subdivision, proyecto, producto;

    void take_snapshot(const Classification& source) { *this = source; }
};

struct Structure : Classification {
    std::string tp_contr;  ///< Contract type.
};

}  // namespace vorta

#define VORTA_CLASSIFICATION                                                                                         \
    tipo_nom, clase_nom, rel_laboral, rel_sindical, grupo, subgrupo, area, oficio, dpto, ccosto, cdg_ccf, ubicacion, \
        nivel, seccion, suc_cia, clase_emp, division, subdivision, proyecto, producto
#define VORTA_STRUCTURE VORTA_CLASSIFICATION, tp_contr
