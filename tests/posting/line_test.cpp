/*
 * Checks what a single voucher line contains and which value it books. The tests on the line
 * change columns of the rule, the employee and the balance with SQL, then read back the columns
 * that depend on them. The tests on the value cover substituted accounts, the choice between
 * appropriation and current balance, and employees with earlier employments. Each test builds its
 * own books, and within a test the settings add up from one expectation to the next.
 */
#include "books.h"

namespace vorta {
namespace {

TEST(VoucherLine, CarriesTheRuleTheEmployeeAndThePeriod) {
    Books books;
    books.add(Puc{"5105", "Cesantias", "P7"});
    books.db.execute("UPDATE CCU SET COD_FISCAL = 'F1', IND_APLICA = 'A', TIPOTERCERO = '40'");
    books.db.execute("UPDATE EMP SET BANCO = '07', SUC_BANCO = 'SB', CTA_BANCO = '999'");
    books.db.execute("UPDATE ECS SET SUC_CIA = 'MED', TP_CONTR = 'I', F_CONS = '2025-06-05'");
    books.ctx.id_web = 41;
    // The request goes in as text because `post` would set the date to 30 June, while the balance
    // now has 5 June. The expected document number, 202565, is year, month and day without leading
    // zeros.
    ASSERT_TRUE(wiccontecs(books.ctx, "202506024608320000"));
    EXPECT_THAT(
        books.rows("COMPANIA, COMPROBANTE, DOCUMENTO, F_TRANS, DIA, ANO_N, MES_N, PERIODO_N, DOCTO_REF, CNSTARV"),
        ElementsAre("01 PRV 202565 2025-06-05 5 2025 06 06 Consolida 41"));
    // The balance's SUC_CIA reaches the line as SUCURSAL, but its TP_CONTR 'I' does not: without a
    // distribution by movements that column stays empty.
    EXPECT_THAT(books.rows("DESCRIPCION, CNSPUC, COD_FISCAL, IND_APLICA, TIPOTERCERO, BANCO_G, SUCURSAL_G, CTA_BCO_G, "
                           "SUCURSAL, TP_CONTR"),
                ElementsAre("Cesantias P7 F1 A 40 07 SB 999 MED -"));
}

// No Puc row exists here, so asking for that source writes the error text into the line, and the
// posting still succeeds. The source's name may be in lower case, and a blank one gives the fixed
// text.
TEST(VoucherLine, TakesItsDescriptionFromWhereTheInstallationSays) {
    Books books;
    books.add(Tge{"CCT", "5105", "General"});
    for (const auto& [source, description] :
         {std::pair{"PUC", " Error cta PUC no encontrada"}, {"tge", "General"}, {"", "NOMINA"}}) {
        books.set_system("Mcn:DescripCta", source);
        EXPECT_THAT(books.posted("DESCRIPCION"), ElementsAre(description));
    }
}

// A debit rule turns into a credit as soon as the value is not above zero, so a balance of 0 gives
// "CR 0" and -250 gives "CR 250": the amount on the line is never negative here.
TEST(VoucherLine, ReversesOrSuppressesWhatIsNotPositive) {
    Books books;
    books.add_employee("13", 0);
    books.add_employee("14", -250);
    books.db.execute("UPDATE CCU SET TIPOTERCERO = '01'");
    const auto lines = [&] { return books.posted("TIPO, VALOR, TIPOTERCERO"); };
    EXPECT_THAT(lines(), ElementsAre("DB 1000 01", "CR 0 01", "CR 250 01"));
    // The first setting drops the line of value 0. The second makes TIPOTERCERO follow the
    // reversal: 01 becomes 11 on the reversed line and stays as it is on the other.
    books.set_system("Vort4:ECSConCero", "N");
    books.set_system("Vort:CLAVESAP", "S");
    EXPECT_THAT(lines(), ElementsAre("DB 1000 01", "CR 250 11"));
    // A rule with a blank type books as a credit, so here the negative balance is the one that
    // becomes a debit, and its 50 turns into 40.
    books.db.execute("UPDATE CCU SET TIPO = '', TIPOTERCERO = '50'");
    EXPECT_THAT(lines(), ElementsAre("CR 1000 50", "DB 250 40"));
    books.set("CESA", "Pmc:ContVlrNeg", "s");
    EXPECT_THAT(lines(), ElementsAre("CR 1000 50"));
}

// The values tell their origin: B1, BG and BN come from the balance, E1, EG and EN from the
// employee and P9 from the rule. IND_CCO chooses whose value is used and ESTRUCTURA the column it
// goes to; `tipo_estruc` decides whether the other structures come from the balance ("S") or the
// employee ("N"). A structure such as "Nivel" with "Particular" changes nothing, so P9 appears
// nowhere. Upper and lower case are alike.
TEST(VoucherLine, PutsTheRulesCostCentreInTheRulesStructure) {
    const struct {
        std::string ind_cco, estructura, tipo_estruc, ccosto_grupo_nivel;
    } cases[] = {
        {"Movimiento", "CCOSTO", "N", "B1 EG EN"},
        {"EMPLEADO", "ccosto", "S", "E1 BG BN"},
        {"Empleado", "Grupo", "S", "B1 EG BN"},
        {"Particular", "GRUPO", "S", "B1 P9 BN"},
        {"nO", "GRUPO", "S", "- - BN"},
        {"Particular", "Nivel", "S", "B1 BG BN"},
        {"", "GRUPO", "S", "B1 E1 BN"},
        {"Empleado", "Otra", "N", "E1 EG EN"},
    };
    Books books;
    books.db.execute("UPDATE EMP SET GRUPO = 'EG', NIVEL = 'EN'");
    books.db.execute("UPDATE ECS SET GRUPO = 'BG', NIVEL = 'BN'");
    for (const auto& c : cases) {
        books.db.execute({"UPDATE CCU SET IND_CCO = ?, ESTRUCTURA = ?, CCOSTO = 'P9'", c.ind_cco, c.estructura});
        books.set_system("Ecs:TipoEstruc", c.tipo_estruc);
        EXPECT_THAT(books.posted("CCOSTO, GRUPO, NIVEL"), ElementsAre(c.ccosto_grupo_nivel))
            << c.ind_cco << c.estructura;
    }
}

TEST(VoucherLine, LooksUpEquivalencesInTheCompanysOwnValuesWhereItHasThem) {
    Books books;
    books.db.execute("UPDATE CCU SET CCO_EQ = 1");
    books.db.execute("UPDATE ECS SET PROYECTO = 'P', AREA = 'A1'");
    books.add(Dts{"Ccosto", "B1", "", "SHARED"});
    books.add(Dts{"Proyecto", "P", "", "", "A2"});
    books.add(Dtx{{"Ccosto", "B1", "", "OTHER"}, "00"});
    books.add(Dtx{{"Ccosto", "B1", "", "OWN"}, "01"});
    // The rows in Dtx are ignored until the Dtr row and the setting below are there. Then Ccosto
    // takes the value of company "01", not that of "00", while Proyecto, which has no Dtr row,
    // still uses the shared table, whose A2 replaces the balance's area A1.
    EXPECT_THAT(books.posted("CCO_EQV, AREA"), ElementsAre("SHARED A1"));
    books.add(Dtr{"Ccosto", 1});
    books.set_system("Pelk:GenPrvDatRZD", "IG");
    EXPECT_THAT(books.posted("CCO_EQV, AREA"), ElementsAre("OWN A2"));
}

TEST(VoucherLine, NamesItsThirdParty) {
    Books books;
    books.add_employee("13", 1);
    books.add_employee("14", 1);
    // Employee "13" points to "12" and is booked under that employee; "14" points to "99", who
    // does not exist, and so stays under his own code.
    books.db.execute(
        "UPDATE EMP SET DOCTO_IDENT = 'CC' || EMPLEADO, EMP_TERCERO = CASE EMPLEADO WHEN '13' THEN '12' WHEN '14' THEN "
        "'99' ELSE '' END");
    const auto parties = [&](const std::string& ind_tercero, const std::string& nit = "") {
        books.db.execute({"UPDATE CCU SET IND_TERCERO = ?, NIT = ?", ind_tercero, nit});
        return books.posted("IDTERCERO, NIT");
    };
    books.add(Trc{"800", "T8"});
    // With "N" the rule's NIT is ignored. With "T" a known 800 is replaced by its identifier T8,
    // and an unknown 801 is written as it stands.
    EXPECT_EQ(parties("N", "800")[0], "- -");
    EXPECT_EQ(parties("T", "800")[0], "T8 T8");
    EXPECT_EQ(parties("T", "801")[0], "801 801");
    EXPECT_THAT(parties("E"), ElementsAre("12 CC12", "12 CC12", "14 CC14"));
    books.set_system("Vort:NativaMCH", "1");
    EXPECT_EQ(parties("E")[2], "CC14 CC14");
}

// The row for a cost centre goes before the general one: B13 gives OWN, and the empty account of
// B14 leaves employee "14" without a line. The row marked 1 is for integral salaries, and "15"
// gets it only once the setting asks for it; until then he has ALL like the rest.
TEST(BalanceValue, SubstitutesTheAccountByCostCentreAndIntegralSalary) {
    Books books;
    books.add_employee("13", 1);
    books.add_employee("14", 1);
    books.add_employee("15", 1);
    books.db.execute("UPDATE ECS SET CCOSTO = 'B' || EMPLEADO");
    books.db.execute("UPDATE EMP SET REL_LABORAL = 'INT' WHERE EMPLEADO = '15'");
    sql::insert<Cps>(books.db, {{"CESA", "5105", "", 0, "ALL"},
                                {"CESA", "5105", "B13", 0, "OWN"},
                                {"CESA", "5105", "B14", 0, ""},
                                {"CESA", "5105", "", 1, "INT"}});
    const auto accounts = [&] { return books.posted("EMPLEADO, COD_CONTABLE"); };
    EXPECT_THAT(accounts(), ElementsAre("12 ALL", "13 OWN", "15 ALL"));
    books.set_system("Cta:IntegralCons", "X");
    books.set_system("Liq:CnsDNOMECS", "S");
    EXPECT_THAT(accounts(), ElementsAre("12 ALL", "13 OWN", "15 INT"));
    EXPECT_THAT(books.log(), HasSubstr("POR CUENTA FORZADA cuenta 5105"));
}

// The setting ends in the voucher type, PRV. It takes effect only when the request is limited to
// that type: then the balance of 6000 is booked in place of the appropriation of 1000.
TEST(BalanceValue, IsTheCurrentBalanceWhenTheVoucherTypeAsksForIt) {
    Books books;
    books.set_system("Ecs:ConsSldFinPRV", "S");
    EXPECT_THAT(books.posted("VALOR"), ElementsAre("1000"));
    books.post({.comprobante_filtro = "PRV"});
    EXPECT_THAT(books.rows("VALOR"), ElementsAre("6000"));
}

TEST(BalanceValue, SettlesEachEmploymentThatEndedInThePeriod) {
    for (const sql::Engine engine : both_engines) {
        Books books{engine};
        books.add_employee("13", 500);
        books.db.execute("UPDATE ECS SET VLRSLDANT = 100");
        books.db.execute(
            "INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO, AREA) VALUES ('12', '2020-01-01', '2025-06-01', 'A1'), "
            "('12', '2025-06-10', '2025-06-30', 'A2'), ('13', '2020-01-01', '2025-05-31', 'A3')");
        books.settle("12", 2025y / 6 / 1, {{"0100", 150}, {"0110", 999}});
        books.settle("12", Books::june_30, {{"0100", 30}});
        books.group("PCES", {"0100"});
        books.set("CESA", "Pmc:VerEMR", "S");
        // Without the group of settlement concepts both employees count as errors, yet their
        // ordinary appropriations are still posted.
        EXPECT_EQ(books.post()->employees_in_error, 2);
        EXPECT_THAT(books.log(), HasSubstr("Debe Indicar Pmc:AgrCptRetiro para el concepto  CESA"));
        EXPECT_THAT(books.rows("VALOR"), ElementsAre("1000", "500"));

        // Each employment ended in June books its settlement less the earlier balance of 100: 150
        // - 100 is a debit of 50, and 30 - 100 a credit of 70. The 999 is of a concept outside the
        // group. The current balance of 6000 follows on a line without area. Employee "13" left in
        // May, before the period, and is posted as usual.
        books.set("CESA", "Pmc:AgrCptRetiro", "PCES");
        EXPECT_THAT(books.posted("EMPLEADO, TIPO, VALOR, AREA"),
                    ElementsAre("12 DB 50 A1", "12 CR 70 A2", "12 DB 6000 -", "13 DB 500 -"));
    }
}

TEST(BalanceValue, AnEmploymentWhoseSettlementIsNotRecordedYetBooksWhatTheRowShowsPaidOfIt) {
    for (const sql::Engine engine : both_engines) {
        Books books{engine};
        // The payroll paid 500 of the earlier period before its settlement was recorded: the row shows it paid.
        books.db.execute("UPDATE ECS SET VLRSLDANT = 5500, VLRPAGACT = 500");
        books.db.execute(
            "INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO, AREA) VALUES ('12', '2020-01-01', "
            "'2025-06-10', 'A1')");
        books.group("PCES", {"0100"});
        books.set("CESA", "Pmc:VerEMR", "S");
        books.set("CESA", "Pmc:AgrCptRetiro", "PCES");
        // 500 paid less the earlier 5500 gives a credit of 5000. With the settlement of 800
        // recorded, that amount replaces the 500 and is not added to it: 800 - 5500 is a credit of
        // 4700.
        EXPECT_THAT(books.posted("TIPO, VALOR, AREA"), ElementsAre("CR 5000 A1", "DB 6000 -"));
        // Once recorded, the settlement is what the period was paid.
        books.settle("12", 2025y / 6 / 10, {{"0100", 800}});
        EXPECT_THAT(books.posted("TIPO, VALOR, AREA"), ElementsAre("CR 4700 A1", "DB 6000 -"));
    }
}

// The date cannot be read, so employee "12" gets no line at all and counts as one error, but the
// run goes on and keeps what it posts for "13".
TEST(BalanceValue, AnEarlierEmploymentWithADateThatDoesNotExistCostsOnlyItsEmployee) {
    Books books;
    books.add_employee("13", 500);
    books.db.execute("INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO) VALUES ('12', '2020-01-01', '2025-06-1x')");
    books.group("PCES", {"0100"});
    books.set("CESA", "Pmc:VerEMR", "S");
    books.set("CESA", "Pmc:AgrCptRetiro", "PCES");
    const auto posted = books.post();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->employees_in_error, 1);
    EXPECT_THAT(books.log(), HasSubstr("Fecha mal escrita en EMR:F_RETIRO '2025-06-1x' Empleado 12"));
    EXPECT_THAT(books.rows("EMPLEADO, VALOR"), ElementsAre("13 500"));
}

}  // namespace
}  // namespace vorta
