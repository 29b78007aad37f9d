/*
 * Checks how a balance value is divided over several voucher lines, going by payroll lines,
 * movements, documents or hours. Each parameterised test chooses a distribution through settings,
 * puts in source rows, posts through the shared books and compares the lines that come out. A new
 * posting replaces the earlier one, so a test can change one setting or row and go on from the
 * same state. The expected values hold the rules on rounding, on which source rows count and on
 * who gets the remainder.
 */
#include "books.h"

namespace vorta {
namespace {

/// Every distribution is tried on both engines, the second with the trace on: neither may change a line.
struct Distribution : testing::TestWithParam<sql::Engine> {
    Distribution() { books.set_system("pelk:WicContECS", GetParam() == sql::Engine::sqlite ? "0" : "2"); }

    // The row has type 'V' while posted lines have type 'C', so it survives each posting as a
    // source and `rows` does not show it by default. The setting then names its voucher type, NOM,
    // as the one to distribute by.
    void payroll_line(const std::string& ccosto, double valor, const std::string& dpto = "",
                      const std::string& tipo = "DB") {
        books.db.execute(
            {"INSERT INTO MCN (ANO, MES, TIPO_PPR, COMPROBANTE, CONCEPTO, EMPLEADO, TIPO, CCOSTO, DPTO, VALOR, "
             "SUCURSAL, UBICACION) VALUES ('2025', '06', 'V', 'NOM', 'CESA', '12', ?, ?, ?, ?, 'S', 'U')",
             tipo, ccosto, dpto, valor});
        books.set_system("Vort4:ECSComprob", "NOM");
    }

    void movement(const std::string& ccosto, double amount, const std::function<void(Rzd&)>& adjust = {}) {
        // The counter gives each movement a key of its own, and `amount` fills two columns, so the
        // same helper serves the tests by value and the one by hours.
        Rzd rzd{{}, ++movements, "12", "2025", "06", "0001", "", amount, amount};
        rzd.tipo_nom = "M";
        rzd.clase_nom = "01";
        rzd.ccosto = ccosto;
        // Runs last, so a test can override any default, such as the employee or the class, and
        // make a movement that must not count.
        if (adjust) adjust(rzd);
        books.add(rzd);
    }

    /// A document of employee "12". Each line has its code, and that code after a "C" as cost centre.
    void document(Dnom dnom, std::initializer_list<std::pair<std::string, double>> lines) {
        dnom.codigo = "12";
        books.add(dnom);
        // Code and cost centre differ on purpose: a line "1" has cost centre "C1", so the posted
        // line tells which of the two the distribution used.
        for (const auto& [code, porcentaje] : lines) {
            Dnox line{.cnsdnom = dnom.cnsdnom, .codigodist = code, .porcentaje = porcentaje};
            line.ccosto = "C" + code;
            books.add(line);
        }
    }

    // With an empty `cuenta` the cost centre gets no line, unless a test's settings bring the
    // rule's account back.
    void substitute(const std::string& ccosto, const std::string& cuenta) {
        books.add(Cps{"CESA", "5105", ccosto, 0, cuenta});
    }
    void mode(const std::string& letter) { books.set_system("Vort4:ECSDistri", letter); }

    Books books{GetParam()};
    int movements = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, Distribution, testing::ValuesIn(both_engines));

// The debits are A 4 + 6, B 10 and C 10, and the credit of D does not count. Each group has a
// third, taken as 33 percent, and the last gets 100 - 33 - 33 = 34, hence 340. Rounding comes
// after that: 330 and 340 both become 300, and no line makes up the difference.
TEST_P(Distribution, ByPayrollLinesGivesTheLastGroupTheRemainingPercentage) {
    mode("s");
    EXPECT_THAT(books.posted(), ElementsAre("5105 B1 1000"));
    payroll_line("C", 10);
    payroll_line("A", 4);
    payroll_line("B", 10);
    payroll_line("A", 6);
    payroll_line("D", 10, "", "CR");
    EXPECT_THAT(books.posted("CCOSTO, VALOR, SUCURSAL, UBICACION"), ElementsAre("A 330 S -", "B 330 S -", "C 340 S -"));
    books.set("CESA", "Pmc:Redondeo", "t");
    EXPECT_THAT(books.posted("VALOR"), ElementsAre("300", "300", "300"));

    books.set("CESA", "Pmc:Redondeo", "");
    // A loses its line but still counts in the total: B stays at 10 of 30, or 330, and C as the
    // last group takes the other 67 percent. Once all source lines are in A, nothing is posted,
    // not even the undivided value.
    substitute("A", "");
    substitute("B", "5205");
    EXPECT_THAT(books.posted(), ElementsAre("5205 B 330", "5105 C 670"));
    books.db.execute("UPDATE MCN SET CCOSTO = 'A'");
    EXPECT_THAT(books.posted(), IsEmpty());
}

// Run together, "1" with "23" and "12" with "3" would give the same key "123" and merge into one
// group, so the values must be compared column by column.
TEST_P(Distribution, GroupsByTheSeparateValues) {
    mode("S");
    payroll_line("1", 25, "23");
    payroll_line("12", 75, "3");
    EXPECT_THAT(books.posted("CCOSTO, DPTO, VALOR"), ElementsAre("1 23 250", "12 3 750"));
}

// The source amounts 20 and 80 divide the 2.5 of `prdapract` into 0.5 and 2. The second posting
// must find the two CESA rows again and replace them, without doubling them or touching the row of
// PRIM.
TEST_P(Distribution, IntoEcseWritesNoLineAndReplacesItsRows) {
    mode("E");
    payroll_line("A", 20);
    payroll_line("B", 80);
    books.add(Ecse{.empleado = "12", .ano = "2025", .mes = "06", .concepto = "PRIM", .f_cons = Books::june_30});
    books.post();
    // Another program may write the date of a row with a time of day; the row is still of that day.
    books.db.execute("UPDATE ECSE SET F_CONS = '2025-06-30 00:00:00' WHERE CONCEPTO = 'CESA'");
    EXPECT_THAT(books.posted(), IsEmpty());
    EXPECT_THAT(books.rows("CONCEPTO, EMPLEADO, TIPOEST, CODIGOEST, PRDCONS, VLRCONS, UBICACION", "ECSE ORDER BY 1, 4"),
                ElementsAre("CESA 12 CCOSTO A 0.5 20 U", "CESA 12 CCOSTO B 2 80 U", "PRIM 12 - - 0 0 -"));
}

// Only A 100 and B 300 count, which gives 250 and 750. Each X differs in one respect: employee
// "120" merely begins with "12", and the others are excluded or have another concept, class or
// month.
TEST_P(Distribution, ByMovementsTakesOnlyTheEmployeesOwn) {
    mode("M");
    books.group("SALA", {"0001"});
    books.set_system("Vort:Agrupa", "SALA");
    movement("B", 300, [](Rzd& rzd) {
        rzd.cdg_ccf = "COMFAMA";
        rzd.tp_contr = "INDEFINIDO";
    });
    movement("A", 100);
    movement("X", 50, [](Rzd& rzd) { rzd.empleado = "120"; });
    movement("X", 50, [](Rzd& rzd) { rzd.excluye = "S"; });
    movement("X", 50, [](Rzd& rzd) { rzd.concepto = "0002"; });
    movement("X", 50, [](Rzd& rzd) { rzd.clase_nom = "02"; });
    movement("X", 50, [](Rzd& rzd) { rzd.mes = "05"; });
    EXPECT_THAT(books.posted(), ElementsAre("5105 A 250", "5105 B 750"));
    EXPECT_THAT(books.rows("CDG_CCF, TP_CONTR"), ElementsAre("- -", "COMFAMA INDEFINIDO"));
    // Unlike the distribution by payroll lines, the share of a suppressed cost centre is not
    // passed on: B keeps its 750.
    substitute("A", "");
    EXPECT_THAT(books.posted(), ElementsAre("5105 B 750"));
    // A now sums to 100 - 400 = -300 and is left out of the total as well, so B's 300 is the whole
    // of it.
    movement("A", -400);
    EXPECT_THAT(books.posted(), ElementsAre("5105 B 1000"));
}

// A gets 333.5, rounded to 334, and B 300. C would bring the sum to 103.35 percent, so it is cut
// to 100 - 63.35 = 36.65 and gets 1000 - 334 - 300 = 366; rounding its own share would give 367
// and a peso too many. The line of 0 percent and D, which comes after the cut, give nothing.
TEST_P(Distribution, ByDocumentCutsAtAHundredAndGivesTheLastLineWhatIsLeft) {
    mode("D");
    document({.cnsdnom = "D1", .tipo = "CONCEPTO"}, {{"X", 100}});
    document({.cnsdnom = "D2", .tipo = "Empleado", .indicetrc = "Ccosto"},
             {{"0", 0}, {"A", 33.35}, {"B", 30}, {"C", 40}, {"D", 5}});
    EXPECT_THAT(books.posted(), ElementsAre("5105 B1 1000"));

    books.set("CESA", "ECS:CnsDNOM", "s");
    books.set_system("Vort:RZDDistrbDNOM", "S");
    substitute("A", "5205");
    EXPECT_THAT(books.posted("COD_CONTABLE, CCOSTO, VALOR, TASA"),
                ElementsAre("5205 A 334 33.35", "5105 B 300 30", "5105 C 366 36.65"));

    // The codes now go to DPTO and the cost centre stays B1, so the account substituted for cost
    // centre A no longer applies.
    books.db.execute("UPDATE DNOM SET INDICETRC = 'Depto'");
    EXPECT_THAT(books.posted("COD_CONTABLE, CCOSTO, DPTO"), ElementsAre("5105 B1 A", "5105 B1 B", "5105 B1 C"));
    books.set_system("Brek:DistriPTQ", "Grupo");
    EXPECT_THAT(books.posted("CCOSTO, DPTO"), ElementsAre("A -", "B -", "C -"));
    books.set_system("Brek:DistriPTQ", "Sucursal");
    EXPECT_THAT(books.posted("VALOR"), ElementsAre("1000"));
    books.set_system("Brek:DistriPTQ", "");
    books.db.execute("UPDATE DNOM SET TPDISTRIBUYE = 'Igual'");
    EXPECT_THAT(books.posted("VALOR"), ElementsAre("1000"));
}

// The lines are looked up under the employee's code, '12', and not under the document's, until the
// last setting is "N". Then D1's own lines apply, and C2 gets the remaining 40 percent in place of
// its 20.
TEST_P(Distribution, ByDocumentOfSeveralStructuresFindsItsLinesUnderTheEmployee) {
    mode("D");
    books.set_system("Liq:CnsDNOMECS", "S");
    document({.cnsdnom = "D1", .tipo = "MultipleEstEmp"}, {{"1", 60}, {"2", 20}});
    books.db.execute("INSERT INTO DNOX (CNSDNOM, PORCENTAJE, CCOSTO) VALUES ('12', 100, 'OWN')");
    substitute("B1", "");  // The rule's account comes back for the document's sake.
    EXPECT_THAT(books.posted(), ElementsAre("5105 OWN 1000"));
    books.set_system("Pelk:ChgDnomECS", "N");
    EXPECT_THAT(books.posted(), ElementsAre("5105 C1 600", "5105 C2 400"));
}

// Two equal halves of 1001 are 500.5 each: the first is rounded to 501 and the last gets the 500
// that is left. The lines follow the order of entry, B before A. Z has no hours, so it neither
// gets a line nor takes the remainder by coming last.
TEST_P(Distribution, ByHoursPostsTheWholeValue) {
    mode("D");
    books.set_system("Liq:CnsDNOMECS", "D");
    books.set_system("VORT:CPTECSDNOM", "0001");
    books.db.execute("UPDATE ECS SET VLRAPRACT = 1001");
    movement("Z", 0);
    EXPECT_THAT(books.posted(), ElementsAre("5105 B1 1001"));
    movement("B", 8);
    movement("A", 8);
    movement("X", 8, [](Rzd& rzd) { rzd.estado = "A"; });
    movement("X", 8, [](Rzd& rzd) { rzd.empleado = "120"; });
    movement("Z", 0);
    EXPECT_THAT(books.posted(), ElementsAre("5105 B 501", "5105 A 500"));
}

// D1 and D2 weigh 100 each and get 500 each; D2 divides its half 60 to 40. D3 has no line above 0
// and D4 is of May, so neither takes a share. Employee "13" has no document and keeps an undivided
// 500.
TEST_P(Distribution, ByPayrollDistributionsSplitsAmongThemAndThenWithinEach) {
    const std::string tipo = "MultipleEstEmp";
    books.add_employee("13", 500);
    document({.cnsdnom = "D1", .tipo = tipo, .porcentaje = 100}, {{"1", 100}});
    document({.cnsdnom = "D2", .tipo = tipo, .ano = "2025", .mes = "06", .periodo = "02", .porcentaje = 100},
             {{"2", 60}, {"3", 40}, {"4", 0}});
    document({.cnsdnom = "D3", .tipo = tipo, .porcentaje = 100}, {{"5", 0}});
    document({.cnsdnom = "D4", .tipo = tipo, .ano = "2025", .mes = "05", .porcentaje = 100}, {{"6", 100}});
    substitute("C3", "5205");
    const auto undivided = ElementsAre("5105 B1 1000", "5105 B1 500");
    const auto by_both = ElementsAre("5105 C1 500", "5105 C2 300", "5205 C3 200", "5105 B1 500");

    books.set_system("Liq:DistriDNOM_CPRECS", "M");
    EXPECT_THAT(books.posted(), undivided);
    books.set("CESA", "Liq:CnsDNOMCont", "S");
    EXPECT_THAT(books.posted(), by_both);

    // Now D2 counts only when the request names its period "02"; without it D1 takes the whole
    // 1000.
    books.set_system("Liq:DistriDNOM_CPR", "S");
    EXPECT_THAT(books.posted(), ElementsAre("5105 C1 1000", "5105 B1 500"));
    books.post({.prd = "02"});
    EXPECT_THAT(books.rows("COD_CONTABLE, CCOSTO, VALOR"), by_both);

    books.set_system("Liq:DistriDNOM_CPR", "X");
    books.set_system("Liq:DistriDNOM_CPRECS", "N");
    EXPECT_THAT(books.posted(), undivided);
}

TEST(PostingTrace, CanBeLimitedToOneEmployee) {
    Books books;
    books.add_employee("13", 500);
    books.set_system("pelk:WicContECSEMP", "13");
    books.post();
    EXPECT_THAT(books.log(), HasSubstr("-- Fin CREA_CPBTE Para 13"));
    EXPECT_THAT(books.log(), Not(HasSubstr("EMPLEADO 12")));
}

}  // namespace
}  // namespace vorta
