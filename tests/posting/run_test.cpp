/*
 * Checks a posting as a whole: which earlier lines it replaces, when it refuses, and what it tells
 * in its summary, its log and on the screen. Most tests post once, change the balances so that a
 * second posting can be told from the first, post again and look at which figures are in the
 * voucher table. Closed concepts, filters, refusals and failures must all leave the right earlier
 * lines alone. The calls go in at three levels: the text request through `post`, `contabilizar`
 * with a screen, and the `tarv` command on a sample company.
 */
#include "books.h"
#include "launcher/menu.h"
#include "posting/settings.h"
#include "sample/sample.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

Criteria of_ccosto(const std::string& ccosto) { return {{{find_classifier("Ccosto"), 1, ccosto, ccosto}}}; }

/// The voucher lines of that concept, each column of each, and their keys.
std::vector<std::string> whole_lines(sql::Database& db, const std::string& concepto) {
    // The keys go in first, so that a line deleted and written again with the same contents still
    // shows as changed.
    std::vector<std::string> found =
        db.texts({"SELECT CAST(CNSMCN AS TEXT) FROM MCN WHERE CONCEPTO = ? ORDER BY CNSMCN", concepto});
    // The blanks around the column keep a longer column name that ends in CONCEPTO, or a concept
    // that merely begins with the same text, from matching.
    for (const std::string& row : written_rows(db))
        if (row.starts_with("MCN ") && row.find(" CONCEPTO='" + concepto + "' ") != std::string::npos)
            found.push_back(row);
    return found;
}

// Two rules and two employees give four lines. The balance of -250 reverses both of its lines, so
// the debits are 1000 + 250 and the credits the same. The balance carried on 15 June must not be
// posted with those of 30 June.
TEST(Posting, ReplacesItsOwnLinesAndNoOthers) {
    for (const sql::Engine engine : both_engines) {
        Books books{engine};
        books.add_rule("2610", "C");
        books.add_employee("13", -250);
        books.carry("12", "CESA", 2025y / 6 / 15, 77);
        // Each of these lines differs from a posted one in a single respect: the date, the type,
        // the reference or the month. A deletion that forgot one of these conditions would take
        // the line with it.
        books.db.execute(
            "INSERT INTO MCN (ANO, MES, F_TRANS, TIPO_PPR, DOCTO_REF, VALOR) VALUES "
            "('2025', '06', '2025-06-15', 'C', 'Consolida', 1), ('2025', '06', '2025-06-30', 'V', 'Consolida', 2), "
            "('2025', '06', '2025-06-30', 'C', 'Ajuste', 3), ('2025', '07', '2025-06-30', 'C', 'Consolida', 4)");
        books.post();
        // Another program may write the date of a line with a time of day; the line is still of that day.
        books.db.execute(
            "UPDATE MCN SET F_TRANS = '2025-06-30 00:00:00' WHERE MES = '06' AND F_TRANS = '2025-06-30' AND "
            "TIPO_PPR = 'C' AND DOCTO_REF = 'Consolida'");
        const auto posted = books.post();
        ASSERT_TRUE(posted) << books.log();
        // Four and not eight: the second posting recognised the first one's lines in spite of the
        // time of day.
        EXPECT_EQ(posted->lines, 4);
        EXPECT_EQ(posted->debits, 1250);
        EXPECT_EQ(posted->credits, 1250);
        EXPECT_THAT(
            summary(posted),
            ElementsAre("Contabilización: periodo de nómina 06, 4 filas, total 1,250 al débito y 1,250 al crédito, "
                        "0 empleados con error",
                        "  2610: 2 filas, 250 al débito y 1,000 al crédito",
                        "  5105: 2 filas, 1,000 al débito y 250 al crédito", "Débitos y créditos cuadran"));
        // Replacing a posting is told in its trace alone.
        EXPECT_THAT(books.log(), testing::Not(HasSubstr("LimpiarMCN")));
        books.set_system("pelk:WicContECS", "1");
        books.post();
        EXPECT_THAT(books.log(), HasSubstr("LimpiarMCN 1"));
        EXPECT_THAT(books.rows("COD_CONTABLE, TIPO, VALOR", "MCN ORDER BY CNSMCN"),
                    ElementsAre("- - 1", "- - 2", "- - 3", "- - 4", "2610 CR 1000", "2610 DB 250", "5105 DB 1000",
                                "5105 CR 250"));
    }
}

// The appropriation is changed to 7 and then to 8 between postings, so each value shows which run
// wrote the line. If the deletion reached further than the posting, lines would disappear; if it
// fell short, they would be doubled.
TEST(Posting, FiltersLimitTheDeletionAndThePostingAlike) {
    Books books;
    books.add_rule("2610", "C", "OTRO");
    books.add_employee("13", 500, "E2");
    books.post();
    const auto lines = [&] { return books.rows("COMPROBANTE, EMPLEADO, VALOR", "MCN ORDER BY 1, 2"); };

    books.db.execute("UPDATE ECS SET VLRAPRACT = 7");
    // "Vrt4:CbteCCU_ECS" is blank: a voucher type that is given restricts all the same.
    books.post({.comprobante_filtro = "OTRO"});
    EXPECT_THAT(lines(), ElementsAre("OTRO 12 7", "OTRO 13 7", "PRV 12 1000", "PRV 13 500"));

    books.db.execute("UPDATE ECS SET VLRAPRACT = 8");
    // The criterion picks employee "13", of cost centre E2, in both voucher types: his two lines
    // become 8 and those of "12" stay.
    books.ctx.qcl = of_ccosto("E2");
    books.post({.clasifica = true});
    EXPECT_THAT(lines(), ElementsAre("OTRO 12 7", "OTRO 13 8", "PRV 12 1000", "PRV 13 8"));

    books.post();  // The criteria are still in the context, but were not asked for.
    EXPECT_THAT(lines(), ElementsAre("OTRO 12 8", "OTRO 13 8", "PRV 12 8", "PRV 13 8"));
}

// The books hold 1000 and 500 before each case, and the balances then become 7, so a line with 7
// or a missing line shows that a refused run wrote or deleted something. The trigger fails at
// employee "13", when the run is already writing, so that case needs the whole posting to be
// undone.
TEST(Posting, ARefusalOrAFailureLeavesTheEarlierPosting) {
    const struct {
        const char* change;
        PostingRequest request;
        const char* told;  ///< Null when the log must stay as it was.
    } cases[] = {
        {"UPDATE DER SET A_ADI = 0, A_MOD = 0, A_BOR = 0", {}, nullptr},
        {"UPDATE ECS SET ESTADO = '2' WHERE EMPLEADO = '13'", {}, "esta cerrada"},
        {"DELETE FROM CPC", {}, "CALENDARIO contable NO UBICADO Revise"},
        {"UPDATE VSV SET DATO = 'F' WHERE IDVARIABLE = 'Vrt4:CbteCCU_ECS'",
         {},
         "Debe Indicar Comprobante Filtro  Revise "},
        {"SELECT 1", {.consol_cia = true}, "Debe Indicar Clasificacion por Sucursal Revise "},
        {"SELECT 1", {.clasifica = true}, "Debe Indicar Clasificacion por  Revise "},
        {"SELECT 1", {.prd = "x'"}, "mal diligenciados"},
        {"CREATE TRIGGER NO BEFORE INSERT ON MCN WHEN NEW.EMPLEADO = '13' BEGIN SELECT RAISE(ABORT, 'lleno'); END",
         {},
         " error lleno"},
    };
    for (const auto& c : cases) {
        Books books;
        books.ctx.cia.indice_cia = "Sucursal";
        books.add_employee("13", 500);
        books.post();
        books.db.execute("UPDATE ECS SET VLRAPRACT = 7");
        books.db.execute(c.change);
        // Taken after the change and right before the second posting, so that the case without a
        // message can prove that nothing was added to the log.
        const std::string before = books.log();
        // A case with a null `told` is named by its SQL, because a std::string must not be built
        // from a null pointer.
        const std::string case_name = c.told ? c.told : c.change;
        EXPECT_FALSE(books.post(c.request)) << case_name;
        if (c.told) {
            EXPECT_THAT(books.log(), HasSubstr(c.told));
        } else {
            EXPECT_EQ(books.log(), before);
        }
        EXPECT_THAT(books.rows("VALOR"), ElementsAre("1000", "500")) << case_name;
    }
}

// Each concept has one line, of 1000 for CESA and 10 for INTC and PRIM, and the balances then go
// up by 1. After the second posting a line with its old value was left alone and one with a value
// 1 higher was written anew.
TEST(Posting, PostsTheConceptsOfADateThatAreOpenAndLeavesTheLinesOfTheClosedOnesAsTheyWere) {
    const auto books_of = [](sql::Engine engine) {
        auto books = std::make_unique<Books>(engine);
        for (const char* concepto : {"INTC", "PRIM"}) {
            books->define(concepto, "");
            books->add(Ccu{.concepto = concepto, .cuenta = "5105", .tipo = "D", .tp_fte = "L", .idf_prv = "C"});
            books->add(Ecs{.empleado = "12",
                           .ano = "2025",
                           .mes = "06",
                           .concepto = concepto,
                           .f_cons = Books::june_30,
                           .vlrapract = 10});
        }
        EXPECT_TRUE(books->post());
        books->db.execute("UPDATE ECS SET VLRAPRACT = VLRAPRACT + 1");
        return books;
    };
    for (const sql::Engine engine : both_engines) {
        auto books = books_of(engine);
        const auto closed_lines = [&] { return whole_lines(books->db, "INTC"); };
        const std::vector<std::string> before = closed_lines();
        books->db.execute("UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'INTC'");
        const auto posted = books->post();
        ASSERT_TRUE(posted) << books->log();
        // The rows come in the order of their keys: INTC is first because it kept its old key,
        // while CESA and PRIM were deleted and got later ones.
        EXPECT_THAT(books->rows("CONCEPTO || ' ' || VALOR"), ElementsAre("INTC 10", "CESA 1001", "PRIM 11"));
        EXPECT_EQ(closed_lines(), before);
        EXPECT_THAT(summary(posted), testing::Contains("Cerrada para INTC: sus líneas quedan como estaban"));
        EXPECT_THAT(books->log(), HasSubstr(" Cerrada para INTC: sus lineas quedan como estaban"));

        // On the desktop the question says which lines stay; lines of closed concepts alone are not asked about.
        ScriptedScreen screen;
        books->ctx.screen = &screen;
        screen.confirms = false;
        EXPECT_TRUE(contabilizar(books->ctx, posting::leer_variables(books->ctx), {}) == std::nullopt);
        // `confirms` is still false, so a question here would stop the posting. It succeeds, and
        // the single question recorded below is the one of the call before.
        books->db.execute("DELETE FROM MCN WHERE CONCEPTO <> 'INTC'");
        EXPECT_TRUE(contabilizar(books->ctx, posting::leer_variables(books->ctx), {}));
        EXPECT_THAT(screen.questions,
                    ElementsAre("Borra Contabilizacion del 30.06.2025 y contabiliza con el periodo de nómina 06 - "
                                "Continua?\n\nLas líneas de INTC quedan como están: la fecha está cerrada para ese "
                                "concepto."));
        EXPECT_EQ(closed_lines(), before);
    }

    // Distributed into ECSE, the rows of a closed concept stay too.
    auto books = books_of(sql::Engine::sqlite);
    books->set_system("Vort4:ECSDistri", "E");
    books->db.execute(
        "INSERT INTO MCN (ANO, MES, TIPO_PPR, COMPROBANTE, CONCEPTO, EMPLEADO, TIPO, CCOSTO, VALOR) VALUES "
        "('2025', '06', 'V', 'NOM', 'CESA', '12', 'DB', 'A', 1), ('2025', '06', 'V', 'NOM', 'INTC', '12', 'DB', 'A', "
        "1), "
        "('2025', '06', 'V', 'NOM', 'PRIM', '12', 'DB', 'A', 1)");
    books->set_system("Vort4:ECSComprob", "NOM");
    books->post();
    // Marks all the rows written so far. The next posting writes CESA and INTC anew and so clears
    // the mark, while the row of PRIM, closed in between, keeps it.
    books->db.execute("UPDATE ECSE SET UBICACION = 'ANTES'");
    books->db.execute("UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'PRIM'");
    EXPECT_TRUE(books->post());
    EXPECT_THAT(books->rows("CONCEPTO, UBICACION", "ECSE ORDER BY 1"), ElementsAre("CESA -", "INTC -", "PRIM ANTES"));
}

// Takes the same rule through the command and a real closing: May is posted, the interest concept
// is closed, all balances of May go up by 1 and May is posted again.
TEST(Posting, TarvPostsMayWhoseInterestAloneIsClosedAndNamesIt) {
    const std::vector<std::string> may = {"contabilizar", "--fecha", "2025-05-31"};
    for (const sql::Engine engine : both_engines) {
        SampleCompany sample{engine, 12, Sandbox::Reach::others_too};
        ASSERT_EQ(tarv(sample.sandbox, may).status, 0);
        const std::string of_may = "FROM MCN WHERE F_TRANS = '2025-05-31' AND TIPO_PPR = 'C'";
        const auto lines_of = [&](const std::string& concepto) { return whole_lines(sample.db, concepto); };
        const std::vector<std::string> interest = lines_of("INTC"), severance = lines_of("CESA");
        // If there were no interest lines, comparing them before and after would succeed without
        // proving anything.
        ASSERT_FALSE(interest.empty());
        Context& ctx = sample.client->ctx;
        ctx.ano_a = "2025";
        ctx.mes_m = "05";
        ctx.f_d = 2025y / 5 / 31;
        ctx.tipo_csl = "Por Concepto";
        ctx.cpt_ecs = "INTC";
        ASSERT_GT(cierre(ctx), 0);
        // The closed balances are raised too, so the interest lines would come out different if
        // they were posted again.
        sample.db.execute("UPDATE ECS SET VLRAPRACT = VLRAPRACT + 1 WHERE F_CONS = '2025-05-31'");

        const Finished posted = tarv(sample.sandbox, may);
        EXPECT_EQ(posted.status, 0) << posted.err;
        EXPECT_THAT(posted.out, HasSubstr("\nCerrada para INTC: sus líneas quedan como estaban\n"));
        EXPECT_THAT(read_file(sample.sandbox.folder() / "RRU.txt"), HasSubstr("Cerrada para INTC"));
        EXPECT_EQ(lines_of("INTC"), interest) << "byte for byte";
        EXPECT_NE(lines_of("CESA"), severance);
        // Every other concept with rules is posted from its new figures.
        const std::string signed_value = "CASE TIPO WHEN 'DB' THEN VALOR ELSE -VALOR END";
        // Leaves INTC out, since its lines keep the old figures. The lines of a concept on both
        // sides cancel out, so the accounts that begin with 26 are excluded and the other side is
        // compared with the balances, credits counted as negative.
        for (const char* concepto : {"CESA", "PRIM", "VACA"})
            EXPECT_EQ(sample.db.integer("SELECT CAST(ROUND(SUM(" + signed_value + ")) AS BIGINT) " + of_may +
                                        " AND CONCEPTO = '" + concepto + "' AND COD_CONTABLE NOT LIKE '26%'"),
                      sample.db.integer("SELECT CAST(ROUND(SUM(VLRAPRACT)) AS BIGINT) FROM ECS WHERE F_CONS = "
                                        "'2025-05-31' AND CONCEPTO = '" +
                                        std::string{concepto} + "'"))
                << concepto;
    }
}

// The three cases close the whole date through CIERRE, both concepts one by one, and PRIM alone.
// The last would do for an ordinary posting, which can leave PRIM's lines alone, but the external
// ledger cannot and must refuse.
TEST(Posting, ADateClosedForEveryConceptWithRulesIsNotPostedAndTheLedgersOwnWindowNoDateClosedForAny) {
    const struct {
        const char* close;
        PostingOptions options;
        const char* told;
    } cases[] = {
        {"INSERT INTO CIERRE (F_CONS, EMPLEADO) VALUES ('2025-06-30', '12')",
         {},
         "La consolidacion del 30.06.2025 esta cerrada para todos los conceptos: ya no se contabiliza"},
        {"UPDATE ECS SET ESTADO = '2'",
         {},
         "La consolidacion del 30.06.2025 esta cerrada para los conceptos CESA y PRIM, todos los que tienen reglas "
         "contables: ya no se contabiliza"},
        {"UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'PRIM'",
         {.dll_ext = true},
         "esta cerrada para el concepto PRIM: la contabilidad externa no deja sus lineas como estaban"},
    };
    for (const auto& c : cases) {
        Books books;
        books.define("PRIM", "");
        books.add(Ccu{.concepto = "PRIM", .cuenta = "5105", .tipo = "D", .tp_fte = "L", .idf_prv = "C"});
        books.add(Ecs{.empleado = "12", .ano = "2025", .mes = "06", .concepto = "PRIM", .f_cons = Books::june_30});
        books.post();
        books.db.execute("UPDATE ECS SET VLRAPRACT = 7");
        books.db.execute(c.close);
        bool handed_over = false;
        // The external ledger is made available in all the cases, so that a refusal comes from the
        // closing and not from its absence.
        books.ctx.kesta.winslcdll = [&] { handed_over = true; };
        EXPECT_FALSE(contabilizar(books.ctx, posting::leer_variables(books.ctx), c.options)) << c.told;
        EXPECT_FALSE(handed_over) << c.told;
        EXPECT_THAT(books.log(), HasSubstr(c.told));
        // The earlier figures, 1000 and 0, must still be there and not the new 7. PRIM has 0
        // because its balance was added without an appropriation, and a value of 0 still gets a
        // line.
        EXPECT_THAT(books.rows("CONCEPTO || ' ' || VALOR"), ElementsAre("CESA 1000", "PRIM 0")) << c.told;
    }
}

TEST(Posting, OnTheDesktopAsksBeforeReplacingAndCanBeStopped) {
    Books books;
    books.post();
    books.db.execute("UPDATE ECS SET VLRAPRACT = 7");
    ScriptedScreen screen;
    // The screen is attached after the first posting, so that one runs without questions.
    books.ctx.screen = &screen;
    const auto post = [&](const PostingOptions& options = {}) {
        return contabilizar(books.ctx, posting::leer_variables(books.ctx), options).has_value();
    };

    // Four calls fail in turn: the question is refused, the criteria are not given, the external
    // ledger is missing and the run is stopped. The first three leave a message each and the stop
    // leaves none. The line of 1000 outlives them all.
    screen.confirms = false;
    EXPECT_FALSE(post());
    screen.confirms = true;
    EXPECT_FALSE(post({.clasifica = true, .ask_criteria = [] { return false; }}));
    EXPECT_FALSE(post({.dll_ext = true}));
    screen.stops = true;
    EXPECT_FALSE(post());
    EXPECT_THAT(screen.messages, ElementsAre("Contablizacion Existe y no la Borro", "No indico Clasificacion ",
                                             HasSubstr("no esta disponible")));
    EXPECT_THAT(books.rows("VALOR"), ElementsAre("1000"));

    screen.stops = false;
    bool handed_over = false;
    books.ctx.kesta.winslcdll = [&] { handed_over = true; };
    // The posting is evaluated first, so `handed_over` is read after the handler has had its
    // chance to set it. The empty log below also shows that the earlier messages went to the
    // screen alone.
    EXPECT_TRUE(post({.dll_ext = true}) && handed_over);
    EXPECT_EQ(books.log(), "");
    EXPECT_TRUE(post());
    EXPECT_THAT(books.rows("VALOR"), ElementsAre("7"));
}

// A missing handler is told in the log and does not make the posting fail. Once there is one, it
// gets the voucher types as a quoted list in order, with the apostrophe of O'TRO doubled so that
// the list can be used in SQL.
TEST(Posting, HandsTheVoucherTypesToTheLedger) {
    Books books;
    books.add_rule("2610", "C", "O'TRO");
    books.set_system("Vort:DistribMcnECS", "s");
    EXPECT_TRUE(books.post());
    EXPECT_THAT(books.log(), HasSubstr("KESTA:DISTRIBMCN no esta disponible"));

    std::string asked;
    books.ctx.kesta.distribmcn = [&](const auto& ano, const auto& mes, const auto& types, int) {
        asked = ano + mes + types;
    };
    books.post();
    EXPECT_EQ(asked, "202506'O''TRO','PRV'");
}

// An untraced posting reads only the columns of an employee that it expects to need; a traced one reads them all.
TEST(Posting, TracingChangesNoLineWhateverALineTakesFromTheEmployee) {
    Books books;
    // Fills each of these columns with its own name, so a column that the untraced posting failed
    // to read, or took for another, shows up as a difference. The key and the dates are left as
    // they are.
    for (const std::string& column : sql::column_names(Emr::member_names))
        if (column != "EMPLEADO" && !column.starts_with("F_"))
            books.db.execute({"UPDATE EMP SET " + column + " = ?", column});
    books.db.execute("UPDATE EMP SET BANCO = '07', SUC_BANCO = 'SB', CTA_BANCO = '999', DOCTO_IDENT = 'CC'");
    books.db.execute("UPDATE CCU SET IND_TERCERO = 'E'");
    books.db.execute("INSERT INTO DNOM (CNSDNOM, TIPO, CODIGO) VALUES ('D1', 'Empleado', '12')");
    books.db.execute("INSERT INTO DNOX (CNSDNOM, PORCENTAJE) VALUES ('D1', 100)");
    // TIPO_NOM and CLASE_NOM hold their own names, like the values that the loop above gives to an
    // employee's columns, so that the movement is taken as the employee's own.
    books.db.execute(
        "INSERT INTO RZD (EMPLEADO, ANO, MES, CONCEPTO, VALOR, TIPO_NOM, CLASE_NOM, AREA) "
        "VALUES ('12', '2025', '06', '0001', 1, 'TIPO_NOM', 'CLASE_NOM', 'R')");
    books.group("SALA", {"0001"});
    books.set_system("Vort:Agrupa", "SALA");
    books.set_system("Liq:CnsDNOMECS", "S");
    const auto lines = [&](const char* trace) {
        books.set_system("pelk:WicContECS", trace);
        return books.posted(sql::column_list<VoucherLine>());
    };

    // The cases vary where a line's values come from: no distribution, movements or a document,
    // structures of the balance or of the employee, and several choices of cost centre. Each may
    // call for other columns of the employee.
    const struct {
        std::string distri, tipo_estruc, ind_cco, estructura;
    } cases[] = {
        {"N", "S", "Empleado", "Ccosto"},   {"N", "S", "Empleado", "Grupo"},    {"N", "S", "", "Grupo"},
        {"N", "N", "Movimiento", "Ccosto"}, {"M", "S", "Movimiento", "Ccosto"}, {"D", "S", "Movimiento", "Ccosto"},
    };
    for (const auto& c : cases) {
        books.set_system("Vort4:ECSDistri", c.distri);
        books.set_system("Ecs:TipoEstruc", c.tipo_estruc);
        books.db.execute({"UPDATE CCU SET IND_CCO = ?, ESTRUCTURA = ?", c.ind_cco, c.estructura});
        // Compares all the columns of a line, since one that is missing in the untraced run could
        // be any of them.
        EXPECT_EQ(lines("0"), lines("1")) << c.distri << c.tipo_estruc << c.ind_cco << c.estructura;
    }
}

// The run of June may refuse a concept or an employee, and the later posting must name what is
// therefore missing, but only for concepts with rules, for employees that meet its criteria, and
// as long as the gap is still there.
TEST(Posting, NamesTheConceptsWithoutRowsAndTheEmployeesRefusedOnTheDate) {
    const std::vector<std::string> june = {"consolidar", "--fecha", "2025-06-30"};
    const std::vector<std::string> posting = {"contabilizar", "--fecha", "2025-06-30"};
    const std::string unhired = "UPDATE EMP SET F_ANTIGUEDAD = NULL, F_INGRESO = NULL WHERE EMPLEADO = '0000004'";
    const auto lacks = [](const std::string& concepto) {
        return "Sin las líneas de " + concepto + ", por error en la consolidación: 0000004";
    };
    const struct {
        std::string damage;                         ///< Before the run of June.
        std::function<void(SampleCompany&)> since;  ///< Between the run and the posting.
        std::vector<std::string> criteria;          ///< Of the posting.
        std::vector<std::string> told;              ///< What the summary says after its verdict.
    } cases[] = {
        {"SELECT 1", {}, {}, {}},
        // A database installed before refusals were kept gets their table as it is opened.
        {"DROP TABLE RECHAZO", {}, {}, {}},
        // The concept is refused as a whole, and so are the interest rows that its policy writes.
        {"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:FFinAcu', '2025-01-31')",
         {},
         {},
         {"Sin saldos en la fecha, y con reglas contables: CESA, INTC"}},
        // Every policy refuses him; the concepts with rules are named, the interest that the severance's run writes
        // too.
        {unhired, {}, {}, {lacks("CESA"), lacks("INTC"), lacks("PRIM"), lacks("VACA")}},
        {unhired, {}, {"--clasifica", "Ccosto=NINGUNO"}, {}},
        // A balance keyed in since is posted, and a run that takes him again forgets his refusal.
        {unhired,
         [&](SampleCompany& c) {
             c.db.execute(
                 "INSERT INTO ECS (ANO, MES, F_CONS, CONCEPTO, EMPLEADO, VLRAPRACT) "
                 "VALUES ('2025', '06', '2025-06-30', 'PRIM', '0000004', 1)");
             // With a date again, the employee can be taken by a run. That run is limited to CESA,
             // which also settles INTC; PRIM has the balance keyed in above, so VACA is the one
             // concept still lacking.
             c.db.execute("UPDATE EMP SET F_ANTIGUEDAD = '2015-03-01' WHERE EMPLEADO = '0000004'");
             std::vector<std::string> severance = june;
             severance.insert(severance.end(), {"--concepto", "CESA"});
             ASSERT_EQ(tarv(c.sandbox, severance).status, 0);
         },
         {},
         {lacks("VACA")}},
    };
    for (const sql::Engine engine : both_engines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.damage + (c.since ? " and since" : "") + join(c.criteria, " "));
            SampleCompany sample{engine, 12, Sandbox::Reach::others_too};
            sample.db.execute(c.damage);
            // The status is not checked, since some cases damage the company precisely so that
            // this run refuses something.
            tarv(sample.sandbox, june);
            if (c.since) c.since(sample);
            std::vector<std::string> arguments = posting;
            arguments.insert(arguments.end(), c.criteria.begin(), c.criteria.end());

            const Finished posted = tarv(sample.sandbox, arguments);
            EXPECT_EQ(posted.status, 0) << posted.err;
            const std::vector<std::string> lines = split(posted.out, '\n');
            const auto verdict = std::ranges::find(lines, "Débitos y créditos cuadran");
            // Without this stop, `verdict + 1` would go past the end when the posting does not
            // balance.
            ASSERT_NE(verdict, lines.end()) << posted.out;
            // The output ends in a line break, after which `split` leaves an empty last piece; the
            // - 1 drops it. What remains is compared whole, so an extra notice fails as well as a
            // missing one.
            EXPECT_EQ(std::vector(verdict + 1, lines.end() - 1), c.told) << posted.out;
        }
    }
}

// Creates the same company on each engine, posts May with the period given as "2", which the lines
// must show as "02", and keeps the output to compare at the end.
TEST(Posting, TarvPostsTheSampleCompanyInBalanceAndAlikeOnBothEngines) {
    std::vector<std::string> outputs;
    for (const sql::Engine engine : both_engines) {
        const Sandbox sandbox{engine, Sandbox::Reach::others_too};
        sql::Database& db = sandbox.db();
        sample::create_company(db, Sandbox::user, 520);  // More than one batch on SQLite.
        const Finished run = tarv(sandbox, {"contabilizar", "--fecha", "2025-05-31", "--periodo", "2"});
        ASSERT_EQ(run.status, 0) << run.err;
        outputs.push_back(run.out);
        EXPECT_THAT(run.out, testing::EndsWith("\nDébitos y créditos cuadran\n"));

        const auto pesos = [&](const std::string& sum, const std::string& from) {
            return db.integer("SELECT CAST(ROUND(SUM(" + sum + ")) AS BIGINT) FROM " + from);
        };
        const std::string signed_value = "CASE TIPO WHEN 'DB' THEN VALOR ELSE -VALOR END";
        // Debits count as positive and credits as negative, so a sum of 0 means that the vouchers
        // balance. Without account 261005 the severance lines are one side only and must equal the
        // balances.
        EXPECT_EQ(pesos(signed_value, "MCN"), 0);
        EXPECT_EQ(pesos(signed_value, "MCN WHERE CONCEPTO = 'CESA' AND COD_CONTABLE <> '261005'"),
                  pesos("VLRAPRACT", "ECS WHERE CONCEPTO = 'CESA'"));
        EXPECT_THAT(db.texts("SELECT DISTINCT PERIODO_N FROM MCN"), ElementsAre("02"));
        // A request that cannot be posted ends with status 1, and a wrong argument such as the
        // period "x" with status 2, so a caller can tell them apart.
        EXPECT_EQ(tarv(sandbox, {"contabilizar", "--solicitud", "203006024608570"}).status, 1);
        EXPECT_EQ(tarv(sandbox, {"contabilizar", "--fecha", "2025-05-31", "--periodo", "x"}).status, 2);
    }
    // The ASSERT in the loop leaves the test when a run fails, so both outputs exist by the time
    // they are compared.
    EXPECT_EQ(outputs[0], outputs[1]);
}

}  // namespace
}  // namespace vorta
