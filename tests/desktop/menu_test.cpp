/*
 * Drives the consolidation menu and the windows it opens with simulated input, then checks both
 * what the menu shows and what the database holds. A test prepares rows in the Menu fixture,
 * enters through in_menu or in_june, and scripts an Answer for each dialog in the order in which
 * it opens; answers nested in a click belong to the dialogs which that click brings up. Two
 * readings recur: offered, the visible action buttons, and the state card, whose bold heading
 * gives the date's state. In the database, ECS holds the balances, with ESTADO '2' on closed rows,
 * and MCN the posted lines. The last test does without the fixture and opens a sample company on
 * both engines.
 */
#include <fmt/format.h>

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "desktop/menu_look.h"
#include "desktop/menu_window.h"
#include "desktop/user.h"
#include "sample/sample.h"
#include "suite/zedra/ledger.h"

namespace vorta::desktop {
namespace {

// Last day of the June period, and the date that the menu fills in once that period is chosen.
const Date june = 2025y / 6 / 30;
// What an open date without balances offers. The captions stand in the order in which offered
// finds the buttons, so reordering the menu changes these strings too.
const QString before_a_run = "Generación, Saldos Iniciales";
// What an open date with balances offers. A closed date offers Informes alone, and a date outside
// its period nothing.
const QString everything = before_a_run + ", Consulta, Informes, Contabilización, Cierre, Extraccion";

// An action hidden in the current state drops out of the string, and a menu that offers nothing
// gives an empty one. The ampersand that marks a shortcut letter is removed, so expectations are
// written with plain captions.
QString offered(QWidget& menu) {
    QStringList captions;
    for (QPushButton* button : menu.findChildren<QPushButton*>())
        if (dynamic_cast<ActionButton*>(button) && button->isVisible()) captions << button->text().remove('&');
    return captions.join(", ");
}

/// What the state card says, in rich text.
QString card(QWidget& menu) {
    // Takes the first StateCard among the labels. The fallback text makes a comparison fail
    // readably if the menu has none.
    for (QLabel* label : menu.findChildren<QLabel*>())
        if (dynamic_cast<StateCard*>(label)) return label->text();
    return "no state card";
}

/// What the state card says in bold.
QString heading(QWidget& menu) { return card(menu).section("</b>", 0, 0).remove("<b>"); }

// The year goes in before the month, because the month is looked up within it; the pair then fills
// in the date 30.06.2025.
void choose_june(QWidget& menu) {
    type(menu, "?glo:ano_a", "2025");
    type(menu, "?glo:mes_m", "06");
}

// Captures by value, since the answer runs after picks_day has returned. The year is fixed at
// 2025, and QDate takes the month before the day, the reverse of these parameters.
Answer picks_day(int day, int month) {
    return [=](QWidget& dialog) {
        dialog.findChild<QCalendarWidget*>()->setSelectedDate({2025, month, day});
        click(dialog, "Aceptar");
    };
}

/// What a run says of its concepts once they are over.
Answer tells(const std::string& summary) { return reads("Consolidación terminada: " + summary); }

/// The device dialog and the preview of one concept, and the run's summary.
Answers with_listing(const std::string& summary = "CESA SCEGN: ") {
    // The order is that of the run: the device dialog is accepted, the preview dismissed, and the
    // summary read last. Earlier balances bring a question about replacing them ahead of these
    // three, so tests that have some spell out their own list.
    return {presses("Aceptar"), cancels(), tells(summary)};
}

// Leaves May and June 2025 as the only periods, and hires two employees at 2,400,000. By 30 June
// E1 has 180 days in the year and E2, hired in April, 90, so a CESA run gives 2,400,000 x 180 /
// 360 = 1,200,000 and 2,400,000 x 90 / 360 = 600,000. Their different suc_cia lets the company
// tests tell their rows apart.
struct Menu : testing::Test, Office {
    Menu() {
        db.execute("DELETE FROM CPC");
        add(Cpc{ctx.cia.compania, "2025", "05", 2025y / 5 / 1, 2025y / 5 / 31});
        add(Cpc{ctx.cia.compania, "2025", "06", 2025y / 6 / 1, june});
        define("CESA", "SCEGN", {{"Pmc:TipCld", "C"}, {"Pmc:AnoFiscal", "S"}});
        hire("E1", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.suc_cia = "BOG"; });
        hire("E2", 2025y / 4 / 1, 2'400'000, [](Emp& emp) { emp.suc_cia = "MED"; });
    }

    // Runs work while the menu is open and expects menuconsol to return true, as it does for a
    // user who was let in. A test of a refused entry has to call menuconsol itself.
    void in_menu(const Answer& work) {
        answering({work}, [&] { EXPECT_TRUE(menuconsol(ctx)); });
    }
    void in_june(const Answer& work) {
        in_menu([&](QWidget& menu) {
            choose_june(menu);
            work(menu);
        });
    }
    // The default condition holds for each row, so rows() counts the whole table. Callers pass the
    // condition alone, without WHERE.
    std::int64_t rows(const std::string& which = "1 = 1") {
        return db.integer("SELECT COUNT(*) FROM ECS WHERE " + which);
    }
    // A missing row reads as the balance of a default Ecs, so an expected amount then fails as a
    // plain comparison instead of through an empty optional.
    double balance(const std::string& empleado) { return ecs(empleado, "CESA", june).value_or(Ecs{}).vlrsldact; }
};

// Walks one month through its states: nothing offered without a period, a run or opening balances
// once there is a date, all the actions after the run, and reports alone after the close.
TEST_F(Menu, TakesAMonthFromItsPeriodToItsClose) {
    in_menu([&](QWidget& menu) {
        EXPECT_EQ(offered(menu), "");
        picture(menu, "menu-empty");
        choose_june(menu);
        EXPECT_EQ(text_of(menu, "?glo:F_d"), "30.06.2025");
        EXPECT_EQ(offered(menu), before_a_run);

        // The listing's answers belong to the inner click, since its dialogs open from the launch
        // window's Aceptar. They are over when that click returns, and by then the launch window
        // must have closed itself.
        click(menu, "Generación", {[](QWidget& launch) {
                  click(launch, "Aceptar", with_listing());
                  EXPECT_FALSE(launch.isVisible()) << "a General run closes its window";
              }});
        EXPECT_EQ(offered(menu), everything);

        click(menu, "Cierre", {presses("Sí"), reads("Se cerró")});
        EXPECT_EQ(offered(menu), "Informes");
    });

    EXPECT_EQ(balance("E1"), 1'200'000);  // 180 days of 360.
    EXPECT_EQ(balance("E2"), 600'000);
    // This count would also be 0 on an empty table; the two balances above show that there were
    // rows to close.
    EXPECT_EQ(rows("ESTADO <> '2'"), 0);
    // The log is opened once, for the run; the close adds no second opening.
    EXPECT_THAT(opened, testing::ElementsAre(ctx.log.path()));
}

TEST_F(Menu, ExtractsOnlyItsDateAndOnlyWhenConfirmed) {
    // Two dates of the same period hold a balance, so an extraction that went by month would
    // delete both. Declining must leave 2 rows, and accepting must remove the one of 30 June and
    // spare that of 15 June.
    carry("E1", "CESA", 2025y / 6 / 15, 1);
    carry("E1", "CESA", june, 2);
    in_june([&](QWidget& menu) {
        click(menu, "Extraccion", {reads("Borra Consolidacion para 30.06.2025", "No"), reads("No se extrajo")});
        EXPECT_EQ(rows(), 2);
        click(menu, "Extraccion", {presses("Aceptar")});
        EXPECT_EQ(offered(menu), before_a_run);

        // 15 June falls in the chosen period and still has its balance, so moving the date there
        // brings back the actions that the extraction took away.
        click(menu, "?Button1", {[](QWidget& dialog) {
                  picture(dialog, "calendar");
                  picks_day(15, 6)(dialog);
              }});
        EXPECT_EQ(offered(menu), everything);
    });
    EXPECT_EQ(rows(), 1);
}

// Enter has to take the refusing button in both deletion questions, because their yes destroys
// balances. The old row and its 7 must survive the extraction and the run alike.
TEST_F(Menu, EnterNeitherExtractsNorReplacesADate) {
    carry("E1", "CESA", june, 7);
    in_june([&](QWidget& menu) {
        click(menu, "Extraccion", {enters("Borra Consolidacion para 30.06.2025"), reads("No se extrajo")});
        click(menu, "Generación",
              {presses("Aceptar", {enters("Borra Consolidacion para CESA"), reads("Existe y no Borro"),
                                   tells("CESA SCEGN: no se consolidó, cancelado por el usuario")})});
    });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(balance("E1"), 7);
}

// F4 chooses the period from a look-up, Return then moves the focus forward, and Escape leaves the
// menu.
TEST_F(Menu, WorksFromTheKeyboard) {
    in_menu([&](QWidget& menu) {
        press(menu, Qt::Key_F4, {}, {picks("202506")});
        // The blank name stands for a focused widget without an object name. The walk ends on
        // ?Button3, where the next Return opens a dialog instead of moving on.
        for (const char* next : {"?glo:mes_m", "?glo:F_d", "", "?Button3"}) {
            press(menu, Qt::Key_Return);
            EXPECT_EQ(menu.focusWidget()->objectName(), next);
        }
        press(menu, Qt::Key_Return, {}, {cancels()});
        press(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu.isVisible());
    });
}

TEST_F(Menu, TakesWhatIsTypedWhenItIsFoundAndLooksUpOnlyWhatIsNot) {
    // A second June, so that 06 alone does not say which period is meant; the year typed before it
    // must decide.
    add(Cpc{ctx.cia.compania, "2024", "06", 2024y / 6 / 1, 2024y / 6 / 30});
    // Its description contains cesa, so a search by part of the text could find this concept as
    // well as CESA. The exact code must win without a choice being offered.
    sample::add_concept(db, "0100", "Pago de cesantías", "", {});
    // Keys as a user types them, each to whatever has the focus by then; a look-up that opened would take them.
    const auto keys = [](QWidget& window, const QString& text, Qt::Key then, const Answers& answers = {}) {
        // Called without answers, this expects no dialog while the keys go in. The focus is looked
        // up again for the closing key, in case typing has moved it.
        answering(answers, [&] {
            QTest::keyClicks(window.focusWidget(), text);
            QTest::keyClick(window.focusWidget(), then);
        });
    };
    // Selecting the old content makes the next keys replace it instead of adding to it.
    const auto into = [](QWidget& window, const QString& key) {
        auto* entry = window.findChild<QLineEdit*>(key);
        entry->setFocus();
        entry->selectAll();
    };
    in_menu([&](QWidget& menu) {
        keys(menu, "2025", Qt::Key_Tab);
        keys(menu, "06", Qt::Key_Return);
        EXPECT_EQ(text_of(menu, "?glo:F_d"), "30.06.2025");
        EXPECT_EQ(offered(menu), before_a_run);

        select(menu, "Por Concepto");
        into(menu, "?Glo:Cpt_ecs");
        keys(menu, "cesa", Qt::Key_Tab);
        EXPECT_EQ(text_of(menu, "?Glo:Cpt_ecs"), "CESA");
        EXPECT_EQ(heading(menu), "30.06.2025, CESA: sin consolidar");

        into(menu, "?glo:mes_m");
        // 2025 has no month 13, so the look-up opens, and it does so with the year already in its
        // entry field.
        keys(menu, "13", Qt::Key_Tab, {[](QWidget& look_up) {
                 EXPECT_EQ(look_up.findChild<QLineEdit*>()->text(), "2025");
                 cancels()(look_up);
             }});
        into(menu, "?glo:ano_a");
        keys(menu, "2030", Qt::Key_Tab, {[](QWidget& look_up) {
                 EXPECT_EQ(look_up.windowTitle(), "Periodos Contables");
                 cancels()(look_up);
             }});
    });
}

// Checks where four of the actions lead. Saldos Iniciales first asks which of two windows is
// wanted, hence its two answers.
TEST_F(Menu, EachActionOpensItsWindow) {
    carry("E1", "CESA", june, 7);
    // Compares in upper case, so the case of the object name does not matter, while proceso itself
    // has to be given in capitals.
    const auto is = [](const char* proceso) -> Answer {
        return [=](QWidget& window) { EXPECT_EQ(window.objectName().toUpper(), proceso); };
    };
    in_june([&](QWidget& menu) {
        click(menu, "Saldos Iniciales", {presses("Grabacion"), is("PELK:BRWECS")});
        click(menu, "Saldos Iniciales", {presses("Importacion"), is("VORT4:WINIMPECS")});
        click(menu, "Consulta", {is("VORTA:SLCECS")});
        click(menu, "Informes", {is("PELK:WINCONSOLRPT")});
    });
}

// The menu must work out its state again when a window it opened closes. First a balance has
// appeared for the date; then the import window has moved the date itself to 20.06.2025, which has
// none.
TEST_F(Menu, OpeningBalancesChangeWhatIsOffered) {
    in_june([&](QWidget& menu) {
        // The row goes straight into the database while the entry window is open, in place of
        // being typed there.
        click(menu, "Saldos Iniciales", {presses("Grabacion"), [&](QWidget&) { carry("E1", "CESA", june, 2); }});
        EXPECT_EQ(offered(menu), everything);

        const Answer moves_the_date = [](QWidget& import) { type(import, "?glo:F_d", "20.06.2025"); };
        click(menu, "Saldos Iniciales", {presses("Importacion"), moves_the_date});
        EXPECT_EQ(text_of(menu, "?glo:F_d"), "20.06.2025");
        EXPECT_EQ(offered(menu), before_a_run);
    });
}

// The question must name what will be closed and warn that the posting is missing, because this
// module cannot reopen it. Each case asks twice: Enter leaves the rows open, and an explicit Sí
// closes them and reports their number.
TEST_F(Menu, AClosingAsksFirstWhatItClosesForGoodAndThenSaysWhatItClosed) {
    define("VACA", "SVGEN");
    carry("E1", "CESA", june, 1);
    carry("E2", "CESA", june, 2);
    carry("E1", "VACA", june, 3);
    // A posting that covers VACA alone, which must not pass for one of CESA.
    const std::string posted_vaca =
        "INSERT INTO MCN (ANO, MES, F_TRANS, TIPO_PPR, DOCTO_REF, CONCEPTO, VALOR) "
        "VALUES ('2025', '06', '2025-06-30', 'C', 'Consolida', 'VACA', 1)";
    // A posting of the date leaves the lines of a concept closed, and posts the others.
    const std::string of_cesa =
        "La fecha no está contabilizada para CESA, y después del cierre ya no se podrán contabilizar sus líneas.";
    // CESA has rows for E1 and E2 and VACA one for E1, hence 2 for the concept and 3 for Global.
    // SELECT 1 changes nothing and leaves the first case unposted; the second posts VACA, and the
    // third deletes that line again.
    const struct {
        const char* concepto;  ///< Blank for Global.
        std::string posted;    ///< Lines of the date.
        std::string closes;
        std::string not_posted;
        std::int64_t rows;
    } cases[] = {
        {"CESA", "SELECT 1", "la fecha 30.06.2025 para el concepto CESA", of_cesa, 2},
        {"CESA", posted_vaca, "la fecha 30.06.2025 para el concepto CESA", of_cesa, 2},
        {"", "DELETE FROM MCN", "la fecha 30.06.2025 para todos los conceptos",
         "La fecha no está contabilizada, y después del cierre ya no se podrá contabilizar.", 3},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the previous close is taken back in both ECS and CIERRE
        // before the next one starts.
        db.execute("UPDATE ECS SET ESTADO = ''");
        db.execute("DELETE FROM CIERRE");
        db.execute(c.posted);
        const std::string question = "¿Cierra " + c.closes +
                                     "? Este módulo no puede reabrirla: solo le quedarán los informes.\n\n" +
                                     c.not_posted;
        in_june([&](QWidget& menu) {
            // A blank concept leaves the menu on Global, the type it opens with.
            if (*c.concepto) {
                select(menu, "Por Concepto");
                type(menu, "?Glo:Cpt_ecs", c.concepto);
            }
            click(menu, "Cierre", {enters(question)});
            EXPECT_EQ(rows("ESTADO = '2'"), 0) << c.closes;
            EXPECT_EQ(offered(menu), everything);

            click(menu, "Cierre",
                  {reads(question, "Sí"), reads(fmt::format("Se cerró {}: {} filas de saldos", c.closes, c.rows))});
            EXPECT_EQ(offered(menu), "Informes");
        });
        // In the two CESA cases the row of VACA must stay open, so 2 of the 3 rows are closed.
        EXPECT_EQ(rows("ESTADO = '2'"), c.rows) << c.closes;
    }
}

// Goes through questions whose yes deletes, posts or closes. A bare letter must leave the question
// on the screen; with Alt, N declines the extraction, A accepts the replacement, N and then A
// decide about the earlier posting, and S confirms the close.
TEST_F(Menu, NoLetterTypedAloneAnswersAQuestionWhoseYesCannotBeUndone) {
    carry("E1", "CESA", june, 1);
    // An earlier posting of the date, so that Contabilización has something to ask about.
    db.execute(
        "INSERT INTO MCN (ANO, MES, F_TRANS, TIPO_PPR, DOCTO_REF, VALOR) "
        "VALUES ('2025', '06', '2025-06-30', 'C', 'Consolida', 1)");
    // The letters of its buttons, typed alone, answer nothing; Alt and `letter` then answer.
    const auto types_letters_then = [](Qt::Key letter) -> Answer {
        return [=](QWidget& question) {
            for (const Qt::Key alone : {Qt::Key_S, Qt::Key_A, Qt::Key_N}) {
                press(question, alone);
                QTest::qWait(200);  // A button's letter presses it a moment later, so that it shows.
                EXPECT_TRUE(question.isVisible()) << "answered by " << QKeySequence{alone}.toString().toStdString();
            }
            press(question, letter, Qt::AltModifier);
        };
    };
    in_june([&](QWidget& menu) {
        click(menu, "Extraccion", {types_letters_then(Qt::Key_N), reads("No se extrajo")});
        // The extraction was declined, so E1's row is still there and the run asks before
        // replacing it. The three answers after that are for the device dialog, the preview and
        // the summary.
        click(menu, "Generación",
              {presses("Aceptar",
                       {types_letters_then(Qt::Key_A), presses("Aceptar"), cancels(), tells("CESA SCEGN: ")})});
        click(menu, "Contabilización", {presses("Aceptar", {types_letters_then(Qt::Key_N), reads("no la Borro")})});
        click(menu, "Contabilización",
              {presses("Aceptar", {types_letters_then(Qt::Key_A), reads("Contabilización terminada")})});
        click(menu, "Cierre", {types_letters_then(Qt::Key_S), reads("Se cerró")});
    });
    EXPECT_EQ(rows("ESTADO = '2'"), 2) << "both employees' rows, of the run";
    // Zero and not some new lines, because this test sets up no Ccu accounts for CESA. The test
    // that extracts a posted date adds two and gets two lines.
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM MCN"), 0) << "the posting replaced the earlier line";
}

TEST_F(Menu, ATypedDateCannotReachAClosedOne) {
    carry("E1", "CESA", 2025y / 6 / 15, 1);
    // Closes the one row there is so far. The row of 30 June is added afterwards and stays open;
    // with the two steps swapped, both would be closed.
    db.execute("UPDATE ECS SET ESTADO = '2'");
    carry("E1", "CESA", june, 2);
    in_june([&](QWidget& menu) {
        // June has 30 days. The rejected text stays in the field, so the close that follows meets
        // it again and is refused instead of acting on the last valid date.
        type(menu, "?glo:F_d", "31.06.2025", {reads("Fecha no válida")});
        click(menu, "Cierre", {reads("Fecha no válida")});
        // A short form with slashes and a two-digit year is read as 15.06.2025. That date is
        // closed, and the menu must show it at once.
        type(menu, "?glo:F_d", "15/6/25");
        EXPECT_EQ(offered(menu), "Informes");
        EXPECT_EQ(heading(menu), "15.06.2025: cerrada");
    });
    EXPECT_EQ(rows(), 2);
    // The one closed row is still that of 15 June; the refused close left 30 June open.
    EXPECT_EQ(rows("ESTADO = '2'"), 1);
}

// Starts from an open May with everything offered and ends on 30 June, which is closed. The ways
// through the period move it to June and leave Informes; the ways through the date keep May's
// period, so the date lies outside it and nothing is offered.
TEST_F(Menu, EveryWayToAClosedDateLeavesOnlyItsReports) {
    carry("E1", "CESA", 2025y / 5 / 31, 1);
    carry("E1", "CESA", june, 2);
    db.execute("UPDATE ECS SET ESTADO = '2' WHERE MES = '06'");
    const struct {
        const char* way;
        bool keeps_may;  ///< The period stays May's, and June's date is outside it: it offers nothing.
        Answer reach;
    } ways[] = {
        {"the month", false, [](QWidget& menu) { type(menu, "?glo:mes_m", "6"); }},
        {"the period's look-up", false, [](QWidget& menu) { click(menu, "?CallLookup", {picks("202506")}); }},
        {"the date", true, [](QWidget& menu) { type(menu, "?glo:F_d", "30.06.2025"); }},
        {"the calendar", true, [](QWidget& menu) { click(menu, "?Button1", {picks_day(30, 6)}); }},
        {"an action pressed while typing the date", true,
         [](QWidget& menu) {
             // Types key by key instead of calling type, so that the new date is not yet accepted
             // when the button is clicked. Until it is, the card must not state a condition for
             // either date.
             QWidget* date = menu.findChild<QWidget*>("?glo:F_d");
             date->setFocus();
             QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(date, "30.06.2025");
             EXPECT_EQ(heading(menu), "Estado sin actualizar");
             picture(menu, "menu-typing");
             click(menu, "Generación");  // Accepts the date and opens nothing.
         }},
    };
    // Each way gets a menu of its own and chooses May again, so the date reached by the way before
    // does not carry over.
    for (const auto& [way, keeps_may, reach] : ways) {
        in_menu([&](QWidget& menu) {
            type(menu, "?glo:ano_a", "2025");
            type(menu, "?glo:mes_m", "05");
            EXPECT_EQ(heading(menu), "31.05.2025: abierta");
            EXPECT_EQ(offered(menu), everything);
            reach(menu);
            EXPECT_EQ(heading(menu), keeps_may ? "30.06.2025: fuera del periodo" : "30.06.2025: cerrada") << way;
            EXPECT_EQ(offered(menu), keeps_may ? "" : "Informes") << way;
        });
    }
    // Still June's row alone: none of the ways closed May's balance.
    EXPECT_EQ(rows("ESTADO = '2'"), 1);
}

// VACA has a balance on 30 June, yet the period of May decides: the heading calls the date outside
// the period instead of open, and the card gives the period's bounds as the reason.
TEST_F(Menu, ADateOutsideThePeriodOffersNothingWhateverItHoldsAndSaysWhy) {
    define("VACA", "SVGEN");
    carry("E1", "VACA", june, 534'000);
    in_menu([&](QWidget& menu) {
        type(menu, "?glo:ano_a", "2025");
        type(menu, "?glo:mes_m", "05");
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "VACA");
        EXPECT_EQ(heading(menu), "31.05.2025, VACA: sin consolidar");
        type(menu, "?glo:F_d", "30.06.2025");
        EXPECT_EQ(heading(menu), "30.06.2025, VACA: fuera del periodo");
        EXPECT_THAT(
            card(menu).toStdString(),
            HasSubstr("La fecha 30.06.2025 no cae en el periodo contable 2025 05, del 01.05.2025 al 31.05.2025"));
        EXPECT_EQ(offered(menu), "");
    });
    // Showing the date from outside its period must leave its balance as it was.
    EXPECT_EQ(ecs("E1", "VACA", june)->vlrsldact, 534'000);
}

// CESA is closed and VACA open on the same date. Under Global, one closed concept is enough to
// leave reports alone, while choosing VACA by itself brings the other actions back.
TEST_F(Menu, TheConceptAndTheWindowsThatChangeTheTypeChangeWhatIsOffered) {
    define("VACA", "SVGEN");
    carry("E1", "CESA", june, 1);
    carry("E2", "VACA", june, 2);
    db.execute("UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'CESA'");
    in_june([&](QWidget& menu) {
        EXPECT_EQ(offered(menu), "Informes");
        EXPECT_EQ(card(menu),
                  "<b>30.06.2025: cerrada</b><br>Cerrada para CESA, que solo admite informes. Sigue abierto VACA: "
                  "elija «Por Concepto» para consolidarlo y contabilizarlo.");
        // With the type changed but no concept entered, there is no state to show, and the card
        // asks for a concept instead.
        select(menu, "Por Concepto");
        EXPECT_EQ(heading(menu), "Elija el concepto");
        type(menu, "?Glo:Cpt_ecs", "VACA");
        EXPECT_EQ(card(menu),
                  "<b>30.06.2025, VACA: abierta</b><br>Tiene saldos, que se pueden corregir hasta el cierre. La "
                  "contabilización de la fecha lleva los conceptos abiertos, y deja como están las líneas de CESA, "
                  "cerrado.");
        EXPECT_EQ(offered(menu), everything);

        // The type chosen in the reports window is shared with the menu. On return the menu must
        // show Global and work out its state again, which takes it from VACA's open back to
        // closed.
        click(menu, "Informes", {[](QWidget& reports) {
                  select(reports, "Global");
                  click(reports, "Salir");
              }});
        EXPECT_EQ(menu.findChild<QComboBox*>()->currentText(), "Global");
        EXPECT_EQ(heading(menu), "30.06.2025: cerrada");
        EXPECT_EQ(offered(menu), "Informes");
    });
}

// Whether an open concept can still be run depends on what its run writes besides its own rows, so
// the card has to follow those links and not just list the open concepts.
TEST_F(Menu, TheCardOfADateClosedForSomeConceptsNamesEachConceptByWhatItsRunMeets) {
    // Makes a run of CESA write rows of INTC as well, so closing INTC blocks CESA too.
    db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:Cpto_i', 'INTC')");
    // Ties the severance history to CESA, so closing CESA blocks CES1, whose run writes that
    // history.
    db.execute("UPDATE PCE SET CPTO_CES_PAR = 'CESA'");
    define("INTC", "");
    define("CES1", "SCE01");
    define("PRIM", "SPRGN");
    define("VA02", "SVA02");
    carry("E1", "CESA", june, 1);
    carry("E1", "INTC", june, 2);
    carry("E1", "CES1", june, 3);
    // Closing INTC blocks CESA through the rows they share but leaves the history open, so CES1
    // and PRIM remain. Closing CESA as well takes out CES1, and PRIM is left alone. VA02 gets its
    // warning in both cases, because the vacation days it may correct belong to no concept.
    const struct {
        const char* closes;
        std::string card;
    } cases[] = {
        {"CONCEPTO = 'INTC'",
         "Cerrada para INTC, que solo admite informes. CESA no se consolida: escribe también filas de INTC. VA02 se "
         "rechaza si corrige días de vacaciones, que no son de ningún concepto: la fecha está cerrada para INTC. "
         "Siguen "
         "abiertos CES1 y PRIM: elija «Por Concepto» para consolidarlos y contabilizarlos."},
        {"CONCEPTO IN ('CESA', 'INTC')",
         "Cerrada para CESA y INTC, que solo admiten informes. CES1 no se consolida: escribe el historial de "
         "cesantías, que el cierre de CESA cerró. VA02 se rechaza si corrige días de vacaciones, que no son de ningún "
         "concepto: la fecha está cerrada para CESA y INTC. Sigue abierto PRIM: elija «Por Concepto» para "
         "consolidarlo y contabilizarlo."},
    };
    for (const auto& c : cases) {
        // Reopens the rows first, so that the closes of one case do not add to those of the one
        // before.
        db.execute("UPDATE ECS SET ESTADO = ''");
        db.execute("UPDATE ECS SET ESTADO = '2' WHERE " + std::string{c.closes});
        in_june([&](QWidget& menu) { EXPECT_EQ(card(menu), "<b>30.06.2025: cerrada</b><br>" + qt(c.card)); });
    }
    // Its own card says so too, and its run is refused before it asks whether to replace its rows.
    in_june([&](QWidget& menu) {
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "CES1");
        EXPECT_EQ(
            card(menu),
            "<b>30.06.2025, CES1: abierta</b><br>Tiene saldos, que se pueden corregir hasta el cierre. CES1 no se "
            "consolida: escribe el historial de cesantías, que el cierre de CESA cerró. La contabilización de la "
            "fecha lleva los conceptos abiertos, y deja como están las líneas de CESA y INTC, cerrados.");
        // The closes of the last case are still in place. CES1 has an open row that would raise
        // the replacement question, so the missing answer for one shows that the refusal comes
        // first.
        click(menu, "Generación",
              {presses("Aceptar", {reads("La consolidacion del 30.06.2025 esta cerrada para el concepto CESA, y con su "
                                         "cierre el historial de cesantías"),
                                   tells("CES1 SCE01: no se consolidó, rechazado")})});
    });
    EXPECT_EQ(ecs("E1", "CES1", june).value_or(Ecs{}).vlrsldact, 3);
}

TEST_F(Menu, AConceptThatDoesNotExistIsSaidSoAndOffersNothing) {
    in_june([&](QWidget& menu) {
        select(menu, "Por Concepto");
        // Left in the field by Escape from the look-up; the date, accepted next, shows the state of what is typed.
        type(menu, "?Glo:Cpt_ecs", "zzz", {[](QWidget& look_up) {
                 EXPECT_EQ(look_up.findChild<QLineEdit*>()->text(), "zzz") << "what was not found";
                 cancels()(look_up);
             }});
        // This is the date already shown. Entering it again makes the menu work out its state with
        // zzz still in the concept field.
        type(menu, "?glo:F_d", "30.06.2025");
        EXPECT_EQ(heading(menu), "El concepto zzz no existe");
        EXPECT_EQ(offered(menu), "");
    });
}

TEST_F(Menu, AtItsSmallestTheMenuStillShowsAConceptsDescriptionWhole) {
    // The sample's longest, and one far longer: `CPT` sets a description no length.
    const struct {
        const char *concepto, *descripcion;
    } cases[] = {
        {"AUXE", "Auxilio educativo: medio salario mínimo al año"},
        {"AUXH",
         "Auxilio educativo de los hijos del empleado que estudian en colegio o en universidad: medio salario mínimo "
         "al año, pagado en febrero con la nómina de la primera quincena"},
    };
    for (const auto& c : cases) {
        sample::add_concept(db, c.concepto, c.descripcion, "", {});
        in_june([&](QWidget& menu) {
            select(menu, "Por Concepto");
            type(menu, "?Glo:Cpt_ecs", c.concepto);
            // The hint is asked for after the concept is typed, so it can take the length of the
            // description into account.
            menu.resize(menu.minimumSizeHint());
            // Layout work may still be waiting as posted events. Delivering the LayoutRequest
            // events now, whichever object they are for, lets the label reach its final rectangle
            // before it is measured.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const auto labels = menu.findChildren<QLabel*>();
            const auto description = std::ranges::find(labels, QString::fromUtf8(c.descripcion), &QLabel::text);
            // On failure ASSERT_NE returns from this lambda alone, which is enough to keep the
            // lines below from dereferencing the end iterator.
            ASSERT_NE(description, labels.end());
            // The indent is space that the text cannot use, so it comes off the left side of the
            // room.
            const QRect room = (*description)->contentsRect().adjusted((*description)->indent(), 0, 0, 0);
            const QRect needed =
                (*description)->fontMetrics().boundingRect(room, Qt::TextWordWrap, (*description)->text());
            // The text is wrapped to the room's width, so a greater width means a single word too
            // long for it, and a greater height means that the last lines are cut off.
            EXPECT_LE(needed.width(), room.width()) << c.concepto;
            EXPECT_LE(needed.height(), room.height()) << c.concepto;
        });
    }
}

// Backs out at two points. The first run has its deletion declined; the second has it agreed to,
// but the device dialog is then cancelled. That agreement alone must not cost the old row, which
// keeps its 7.
TEST_F(Menu, ARefusedDeletionOrACancelledDeviceDialogKeepsTheEarlierRows) {
    carry("E1", "CESA", june, 7);
    in_june([&](QWidget& menu) {
        const std::string cancelled = "CESA SCEGN: no se consolidó, cancelado por el usuario";
        click(menu, "Generación",
              {presses("Aceptar",
                       {reads("Borra Consolidacion para CESA", "No"), reads("Existe y no Borro"), tells(cancelled)})});
        click(menu, "Generación",
              {presses("Aceptar", {reads("Continua?"), reads("Destino", "Cancelar"), tells(cancelled)})});
    });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(balance("E1"), 7);
}

TEST_F(Menu, RunsOneConceptOverARangeAndStaysOpen) {
    // A concept without a policy, for the launch window to refuse.
    define("0001", "");
    in_june([&](QWidget& menu) {
        select(menu, "Por Concepto");
        EXPECT_EQ(offered(menu), "");
        // The text ces is not a whole code, so the look-up opens, and selecting its row gives
        // CESA, whose policy SCEGN the launch window then shows.
        type(menu, "?Glo:Cpt_ecs", "ces", {presses("Seleccionar")});
        click(menu, "Generación", {[](QWidget& launch) {
                  EXPECT_EQ(text_of(launch, "?glo:politica"), "SCEGN");
                  type(launch, "?glo:concepto", "0001", {reads("Defina política")});
                  // The refusal leaves the focus on the concept, ready for another one.
                  EXPECT_EQ(launch.focusWidget()->objectName(), "?glo:concepto");
                  type(launch, "?glo:concepto", "CESA");
                  // Asks for a range of employees. Its fields are still blank, so Aceptar is
                  // turned down before a run begins.
                  click(launch, "Selecciona Empleados ?");
                  click(launch, "Aceptar", {reads("Indique Campos de la Pantalla")});

                  // Typing E2 into ?GLO:E_D while ?GLO:E_H holds E1 would give a range that runs
                  // backwards, so ?GLO:E_H is moved up to E2. The run then covers E2 alone, hence
                  // the single row and its 600,000.
                  type(launch, "?GLO:E_H", "E1");
                  type(launch, "?GLO:E_D", "E2");
                  EXPECT_EQ(text_of(launch, "?GLO:E_H"), "E2");
                  click(launch, "Aceptar", with_listing());
                  // A run of one concept leaves the launch window open for another, whereas a
                  // General run closes it.
                  EXPECT_TRUE(launch.isVisible());
                  picture(launch, "launch");
              }});
    });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(balance("E2"), 600'000);
}

// From inside a run, tries to start a second one and to close the launch window, and then cancels.
// Both attempts must come to nothing, and the cancelled run must leave the row it was replacing
// with its 7.
TEST_F(Menu, ARunCanBeStoppedButNotStartedAgainFromInside) {
    carry("E1", "CESA", june, 7);
    // Installed on qApp, it sees events of the application's objects and picks out those of a
    // progress window. It returns false on each path, so the events still reach their receivers.
    struct Meddler : QObject {
        QWidget* launch = nullptr;
        int runs = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* progress = dynamic_cast<ProgressWindow*>(watched);
            if (!progress || event->type() != QEvent::ShowToParent) return false;
            // Counted before Aceptar is clicked again: if that click started another run, its
            // progress window would come through here too and raise the count to 2.
            ++runs;
            picture(*progress, "progress");
            find_button(*launch, "Aceptar")->click();
            EXPECT_FALSE(launch->close());
            find_button(*progress, "Cancelar")->click();
            return false;
        }
    } meddler;
    qApp->installEventFilter(&meddler);

    in_june([&](QWidget& menu) {
        click(menu, "Generación", {[&](QWidget& launch) {
                  // The filter uses this pointer as soon as the progress window shows, so it has
                  // to be set before Aceptar is clicked.
                  meddler.launch = &launch;
                  click(launch, "Aceptar",
                        {reads("Continua?"), reads("Destino"), tells("CESA SCEGN: no se consolidó, cancelado")});
              }});
    });
    EXPECT_EQ(meddler.runs, 1);
    EXPECT_EQ(balance("E1"), 7);
}

TEST_F(Menu, EscapeInARunAsksBeforeCancellingItAndTheRunGoesOnMeanwhile) {
    carry("E1", "CESA", june, 7);
    // Answers the question that Escape asks as soon as the run shows its progress, while the run waits for nothing.
    struct Escaper : QObject {
        std::function<void(QMessageBox&)> answer;
        QString asked;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* progress = dynamic_cast<ProgressWindow*>(watched);
            if (!progress || event->type() != QEvent::ShowToParent) return false;
            QTest::keyClick(progress, Qt::Key_Escape);
            // The question is a child of the progress window and is already there when keyClick
            // returns, so it does not hold up the run. If it did not appear, asked would stay
            // blank and the comparison after the run would fail.
            if (auto* question = progress->findChild<QMessageBox*>()) {
                asked = question->text();
                answer(*question);
            }
            return false;
        }
    } escaper;
    qApp->installEventFilter(&escaper);
    // Sí comes first because it expects the old 7 to survive, while the later cases replace that
    // row. A run that goes on still has its preview to dismiss, hence the extra cancels in their
    // answers.
    const struct {
        const char* answer;
        std::function<void(QMessageBox&)> give;
        Answers after_the_run;
        double balance;
    } cases[] = {
        {"Sí",
         [](QMessageBox& question) { click(question, "Sí"); },
         {tells("CESA SCEGN: no se consolidó, cancelado por el usuario")},
         7},
        // 180 days of 360.
        {"Enter",
         [](QWidget& question) { press(question, Qt::Key_Return); },
         {cancels(), tells("CESA SCEGN: ")},
         1'200'000},
        // Its button's letter alone, perhaps meant for the window behind, answers nothing.
        {"s, then Enter",
         [](QMessageBox& question) {
             press(question, Qt::Key_S);
             // A button's letter presses it, and lets it go a moment later.
             EXPECT_FALSE(question.button(QMessageBox::Yes)->isDown()) << "answered by s";
             press(question, Qt::Key_Return);
         },
         {cancels(), tells("CESA SCEGN: ")},
         1'200'000},
    };
    for (const auto& c : cases) {
        // Cleared so that a text left by the case before cannot satisfy the check after this run.
        escaper.asked.clear();
        escaper.answer = c.give;
        // The replacement question and the device dialog come up in all three cases, since E1 has
        // a CESA row each time; what follows depends on the answer to Escape.
        Answers answers = {reads("Continua?"), reads("Destino")};
        answers.insert(answers.end(), c.after_the_run.begin(), c.after_the_run.end());
        in_june([&](QWidget& menu) { click(menu, "Generación", {presses("Aceptar", answers)}); });
        EXPECT_EQ(escaper.asked, "¿Cancela el proceso? Se deshace lo que lleva del paso en curso.") << c.answer;
        EXPECT_EQ(balance("E1"), c.balance) << c.answer;
    }
    qApp->removeEventFilter(&escaper);
}

TEST_F(Menu, AGeneralRunSaysWhatBecameOfEachConceptAndKeepsAllTheirLog) {
    define("VACA", "SVGEN");
    // An Enter meant for the dialog that has just closed reaches the progress window, wherever its focus is.
    struct StrayEnter : QObject {
        int pressed = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* progress = dynamic_cast<ProgressWindow*>(watched);
            if (!progress || event->type() != QEvent::Show) return false;
            // With a delay of zero this runs from the event loop, after the Show event has been
            // handled. Having progress as its context, it is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, progress, [this, progress] {
                progress->activateWindow();
                // qWaitForWindowActive returns a bool, so this counts how often the window became
                // active. The check on pressed after the run shows that the stray Enter was really
                // put to the test.
                pressed += QTest::qWaitForWindowActive(progress);
                // The window itself receives the key when none of its widgets has the focus.
                QTest::keyClick(progress->focusWidget() ? progress->focusWidget() : progress, Qt::Key_Return);
            });
            return false;
        }
    } stray;
    qApp->installEventFilter(&stray);

    in_june([&](QWidget& menu) {
        // The device dialog is cancelled for CESA and accepted for VACA. The run must go on past
        // the cancelled concept, ignore the stray Enter, and report both outcomes in one summary.
        click(menu, "Generación", {[](QWidget& launch) {
                  click(launch, "Aceptar",
                        {cancels(), presses("Aceptar"), cancels(),
                         tells("CESA SCEGN: no se consolidó, cancelado por el usuario\nVACA SVGEN: 2 filas")});
              }});
    });
    qApp->removeEventFilter(&stray);
    EXPECT_GT(stray.pressed, 0);
    EXPECT_EQ(rows("CONCEPTO = 'CESA'"), 0);
    EXPECT_EQ(rows("CONCEPTO = 'VACA'"), 2);
    // The log is opened once for the whole run, and it holds the part of the cancelled concept as
    // well as that of the one that finished.
    EXPECT_THAT(opened, testing::ElementsAre(ctx.log.path()));
    EXPECT_THAT(log(), testing::AllOf(HasSubstr("del concepto CESA"), HasSubstr("Proceso cancelado por el usuario"),
                                      HasSubstr("del concepto VACA")));
}

TEST_F(Menu, AGeneralRunAsksOnceForEveryConceptWhoseRowsItReplaces) {
    // CESA's run writes INTC as well, so the question names INTC although CESA has no rows of its
    // own.
    db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:Cpto_i', 'INTC')");
    // The severance history is CESA's, and closing PRIM leaves it open.
    db.execute("UPDATE PCE SET CPTO_CES_PAR = 'CESA'");
    define("INTC", "");
    define("PRIM", "SPRGN");
    define("VACA", "SVGEN");
    carry("E1", "INTC", june, 5);
    carry("E1", "PRIM", june, 6);
    carry("E2", "VACA", june, 7);
    db.execute("UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'PRIM'");
    const std::string no_run = " no se consolidó, cancelado por el usuario";
    in_june([&](QWidget& menu) {
        // A no leaves out the concept asked about, and the next one that has rows asks for the rest. PRIM is closed,
        // and its run is refused before anything of it is deleted. The date is closed for the menu's Global, but not
        // for VACA, whose launch window can still run every concept.
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "VACA");
        click(menu, "Generación", {[&](QWidget& launch) {
                  select(launch, "General");
                  click(launch, "Aceptar",
                        {reads("Borra Consolidacion para INTC y VACA  - Continua?", "No"), reads("Existe y no Borro"),
                         reads("cerrada para el concepto PRIM"),
                         reads("Borra Consolidacion para VACA  - Continua?", "No"), reads("Existe y no Borro"),
                         tells("CESA SCEGN:" + no_run +
                               "\nPRIM SPRGN: no se consolidó, rechazado\nVACA SVGEN:" + no_run)});
              }});
        // The two refusals and the rejection of PRIM must leave the three prepared rows in place.
        EXPECT_EQ(rows(), 3);
        // One yes covers the rest of the run, which asks nothing more.
        click(menu, "Generación", {[&](QWidget& launch) {
                  select(launch, "General");
                  // After the single yes come a device dialog and a preview for CESA, the refusal
                  // of PRIM, and another such pair for VACA. A second replacement question would
                  // break this order.
                  click(launch, "Aceptar",
                        {reads("Borra Consolidacion para INTC y VACA  - Continua?"), presses("Aceptar"), cancels(),
                         reads("cerrada para el concepto PRIM"), presses("Aceptar"), cancels(),
                         reads("\nPRIM SPRGN: no se consolidó, rechazado\nVACA SVGEN: 2 filas")});
              }});
    });
    EXPECT_EQ(rows("CONCEPTO = 'VACA'"), 2);
    EXPECT_NE(ecs("E1", "INTC", june).value_or(Ecs{}).vlrsldact, 5) << "replaced by CESA's run";
}

TEST_F(Menu, TakesTheRowsOfEveryConceptThatARunWritesAsTheRowsOfItsConcept) {
    // Links INTC to CESA. From here on the card, the extraction, the replacement question and the
    // close must treat the two as one.
    db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:Cpto_i', 'INTC')");
    define("INTC", "");
    in_june([&](QWidget& menu) {
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "CESA");
        EXPECT_EQ(heading(menu), "30.06.2025, CESA y INTC: sin consolidar");
        // 180 and 90 days of 360 at 2,400,000 a month, and their interest at 12 % a year over the same days.
        click(menu, "Generación", {[](QWidget& launch) {
                  click(launch, "Aceptar",
                        with_listing("CESA SCEGN: 2 filas, total 1,800,000, 0 empleados con error, 2 filas de CES\n"
                                     "INTC (con CESA SCEGN): 2 filas, total 90,000"));
              }});
        // 1,200,000 x 12 % x 180 / 360 = 72,000. E2 adds 600,000 x 12 % x 90 / 360 = 18,000, which
        // makes the 90,000 of the summary.
        EXPECT_EQ(ecs("E1", "INTC", june).value_or(Ecs{}).vlrsldact, 72'000);
        EXPECT_EQ(heading(menu), "30.06.2025, CESA y INTC: abierta");

        // Takes 4 rows, two employees by two concepts, although CESA is the one concept typed.
        click(menu, "Extraccion", {reads("Borra Consolidacion para 30.06.2025 de CESA y INTC  - Continua?")});
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(heading(menu), "30.06.2025, CESA y INTC: sin consolidar");

        // A balance of the interest alone, such as one typed by hand, is one that a run of CESA replaces.
        carry("E1", "INTC", june, 5);
        click(
            menu, "Generación",
            {presses("Aceptar", {reads("Borra Consolidacion para INTC  - Continua?", "No"), reads("Existe y no Borro"),
                                 tells("CESA SCEGN: no se consolidó, cancelado por el usuario")})});
        // The single INTC row is enough for the pair to count as open and no longer as not
        // consolidated.
        EXPECT_EQ(heading(menu), "30.06.2025, CESA y INTC: abierta");

        // Closed is closed for the whole of what the run writes: the close takes it all, and says so.
        click(menu, "Cierre",
              {reads("¿Cierra la fecha 30.06.2025 para los conceptos CESA y INTC?", "Sí"),
               reads("Se cerró la fecha 30.06.2025 para los conceptos CESA y INTC: 1 fila de saldos")});
        EXPECT_EQ(rows("ESTADO = '2'"), 1);
        // Goes to INTC and back, so that the closed state is seen for a concept newly entered and
        // not merely left over from the close.
        type(menu, "?Glo:Cpt_ecs", "INTC");
        type(menu, "?Glo:Cpt_ecs", "CESA");
        EXPECT_EQ(heading(menu), "30.06.2025, CESA y INTC: cerrada");
        EXPECT_EQ(offered(menu), "Informes");
    });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ecs("E1", "INTC", june).value_or(Ecs{}).vlrsldact, 5);
}

TEST_F(Menu, ARunWritesItsOwnUserOnEveryRowThatItWritesOrRewrites) {
    db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:Cpto_i', 'INTC')");
    define("INTC", "");
    // Corrected by hand: the run deletes E2's CESA row beforehand, and rewrites E1's INTC row in place.
    carry("E2", "CESA", june, 5);
    carry("E1", "INTC", june, 6);
    // Puts another user on both earlier rows. If the run kept that user on a row, the final query
    // would return a second value.
    db.execute("UPDATE ECS SET USUARIO = 'pedro'");
    in_june([&](QWidget& menu) {
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "CESA");
        // The answers are, in order, for the replacement question, the device dialog, the preview
        // and the summary.
        click(menu, "Generación", {[](QWidget& launch) {
                  click(launch, "Aceptar", {presses("Aceptar"), presses("Aceptar"), cancels(), tells("CESA SCEGN: ")});
              }});
    });
    // Two employees by CESA and INTC.
    EXPECT_EQ(rows(), 4);
    EXPECT_THAT(db.texts("SELECT DISTINCT USUARIO FROM ECS"), testing::ElementsAre(ctx.usuario));
}

TEST_F(Menu, AnExtractionSaysThatThePostingOfItsDateStaysAndTheCardSaysSoAfterIt) {
    define("VACA", "SVGEN");
    db.execute("INSERT INTO CBT (CODIGO, DESCRIPCION) VALUES ('PRV', 'Provisiones')");
    // Two accounts for CESA and none for VACA, so posting the date writes two lines, both of them
    // CESA's.
    add(Ccu{"CESA", "2610", "C", "L", "C", "PRV", "N"});
    add(Ccu{"CESA", "5105", "D", "L", "C", "PRV", "N"});
    add(Ecs{.empleado = "E1", .ano = "2025", .mes = "06", .concepto = "CESA", .f_cons = june, .vlrapract = 200'000});
    carry("E2", "VACA", june, 3);
    // Compares the whole text of the question, so that a sentence too many is caught as well. This
    // is how the test shows that the question for VACA says nothing of CESA's posting.
    const auto asks = [](const QString& question) -> Answer {
        return [=](QWidget& box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(&box)->text(), question);
            click(box, "No");
        };
    };
    const QString posted = "La fecha está contabilizada: sus 2 líneas de CESA siguen en la contabilidad";
    in_june([&](QWidget& menu) {
        click(menu, "Contabilización", {presses("Aceptar", {reads("Contabilización terminada")})});
        // The date is posted by now, so the question has to end here, without the warning about a
        // missing posting.
        click(menu, "Cierre", {[](QWidget& box) {
                  EXPECT_THAT(qobject_cast<QMessageBox*>(&box)->text().toStdString(),
                              testing::EndsWith("solo le quedarán los informes."));
                  click(box, "No");
              }});
        click(menu, "Extraccion",
              {asks("Borra Consolidacion para 30.06.2025 de todos los conceptos  - Continua?\n\n" + posted +
                    "; la extracción no toca el comprobante."),
               reads("No se extrajo")});
        select(menu, "Por Concepto");
        type(menu, "?Glo:Cpt_ecs", "VACA");
        click(menu, "Extraccion",
              {asks("Borra Consolidacion para 30.06.2025 de VACA  - Continua?"), reads("No se extrajo")});
        // VACA has no lines in the posting, so after the extraction its card does not mention one.
        click(menu, "Extraccion", {presses("Aceptar")});
        EXPECT_EQ(card(menu), "<b>30.06.2025, VACA: sin consolidar</b><br>Todavía no tiene saldos.");

        // Global takes the CESA row that is left. The card must still speak of the 2 lines, since
        // the accounting keeps them after their balances are gone.
        select(menu, "Global");
        click(menu, "Extraccion", {presses("Aceptar")});
        EXPECT_EQ(card(menu), "<b>30.06.2025: sin consolidar</b><br>Todavía no tiene saldos. " + posted + ".");
    });
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM MCN"), 2);
}

TEST_F(Menu, ByCompanyNeedsTheCompanyAndClosesOnlyItsRows) {
    // Makes the menu work by company, told apart by sucursal. E1 belongs to BOG and E2 to MED, and
    // the Dtx row ties MED to the current company.
    ctx.cia.indice_cia = "sucursal";
    add(Dtr{"Sucursal", 1});
    add(Dtx{{"Sucursal", "MED", "Medellín"}, ctx.cia.compania});
    carry("E1", "CESA", june, 1);
    carry("E2", "CESA", june, 2);
    const Answer medellin = [](QWidget& form) {
        type(form, "?QCL:DESDE", "MED");
        click(form, "Aceptar");
    };
    in_menu([&](QWidget& menu) {
        // The period alone is not enough here. Cancelling the criteria, or continuing without one
        // for sucursal, brings a message and leaves nothing offered.
        click(menu, "?CallLookup", {picks("202506"), cancels(), reads("Cancelo la clasificacion")});
        click(menu, "?CallLookup", {picks("202506"), presses("Continuar"), reads("Clasificacion por sucursal")});
        EXPECT_EQ(offered(menu), "");
        // Entering the year again brings the criteria window back, while the month stays as the
        // look-up set it.
        type(menu, "?glo:ano_a", "2025", {[&](QWidget& criteria) {
                 click(criteria, "Indicar Clasificacion", {medellin});
                 click(criteria, "Continuar");
             }});
        // Both rows are open, but E2's is the one within MED, hence a single row in the message.
        click(menu, "Cierre", {presses("Sí"), reads("1 fila de saldos")});
        picture(menu, "menu-company");
    });
    EXPECT_THAT(db.texts("SELECT EMPLEADO FROM ECS WHERE ESTADO = '2'"), testing::ElementsAre("E2"));
    // The criteria end with the menu; left in ctx, they could filter a window opened later.
    EXPECT_TRUE(ctx.qcl.rows.empty());
}

TEST_F(Menu, LeavingTheCompanyOutCountsEveryCompanysRows) {
    ctx.cia.indice_cia = "sucursal";
    add(Dtr{"Sucursal", 1});
    add(Dtx{{"Sucursal", "MED", "Medellín"}, ctx.cia.compania});
    carry("E1", "CESA", june, 1);
    carry("E2", "CESA", june, 2);
    // Closes the row of BOG and leaves that of MED open. Seen through MED the date is open;
    // without the company condition E1's row counts too, and the date is closed.
    db.execute("UPDATE ECS SET ESTADO = '2' WHERE EMPLEADO = 'E1'");
    in_menu([&](QWidget& menu) {
        type(menu, "?glo:ano_a", "2025");
        type(menu, "?glo:mes_m", "06", {[](QWidget& criteria) {
                 click(criteria, "Indicar Clasificacion", {[](QWidget& form) {
                           type(form, "?QCL:DESDE", "MED");
                           click(form, "Aceptar");
                       }});
                 click(criteria, "Continuar");
             }});
        EXPECT_EQ(offered(menu), everything);
        // Turns the company condition off with the period already chosen, so the state must be
        // worked out again from this click.
        click(menu, "Consolidacion por Compañia?");
        EXPECT_EQ(heading(menu), "30.06.2025: cerrada");
        EXPECT_EQ(offered(menu), "Informes");
    });
}

// Takes rights away in three steps: first to write, then to choose from a look-up, and last to
// enter the menu.
TEST_F(Menu, RightsDecideWhoEntersChoosesAndWrites) {
    carry("E1", "CESA", june, 7);
    // The menu still opens and offers its actions without these rights; the refusal comes when the
    // close, the extraction or the run is about to write.
    db.execute("UPDATE DER SET A_ADI = 0, A_MOD = 0, A_BOR = 0");
    in_june([](QWidget& menu) {
        click(menu, "Cierre", {presses("Sí"), reads("no tiene permiso")});
        click(menu, "Extraccion", {presses("Aceptar"), reads("no tiene permiso")});
        click(menu, "Generación", {presses("Aceptar", {reads("no tiene permiso")})});
    });
    EXPECT_EQ(rows("ESTADO = '' AND VLRSLDACT = 7"), 1);

    // The look-up still opens, but nothing can be taken from it, since its Seleccionar is
    // disabled.
    db.execute("UPDATE DER SET A_VERONLY = 0");
    in_menu([](QWidget& menu) {
        click(menu, "?CallLookup",
              {[](QWidget& list) { EXPECT_FALSE(find_button(list, "Seleccionar")->isEnabled()); }});
    });

    // Without a row of rights menuconsol shows the message and returns false, so in_menu, which
    // expects true, cannot be used here.
    db.execute("DELETE FROM DER");
    answering({reads("no tiene acceso a VORTa:MenuConsol")}, [&] { EXPECT_FALSE(menuconsol(ctx)); });
}

TEST_F(Menu, AFailedCloseIsToldWithItsStatement) {
    carry("E1", "CESA", june, 7);
    // Makes the database abort an UPDATE of ECS, the statement through which a close marks its
    // rows.
    db.execute("CREATE TRIGGER FULL_DISK BEFORE UPDATE ON ECS BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    in_june([](QWidget& menu) {
        click(menu, "Cierre", {presses("Sí"), reads("disco lleno CIERRE ECS", "Continuar")});
        // The close did not take effect, so the menu must go on as for an open date with balances.
        EXPECT_EQ(offered(menu), everything);
    });
    // The statement that failed is put on the clipboard, so the user can pass it on.
    EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(), HasSubstr("UPDATE ECS SET ESTADO"));
}

TEST(SampleCompany, OpensWithMayConsolidatedOnBothEngines) {
    for (const sql::Engine engine : both_engines) {
        // Each engine gets a sandbox and a company of its own. The objects build on one another,
        // the Context on the sandbox's database and folder and the screen on the initialised
        // Context, and are destroyed in the reverse order.
        const Sandbox sandbox{engine};
        sample::create_company(sandbox.db(), Sandbox::user, 20);
        Context ctx{sandbox.db(), Sandbox::user, sandbox.folder()};
        ctx.init();
        const DesktopScreen screen{ctx};
        const Answer in_may = [](QWidget& menu) {
            type(menu, "?glo:ano_a", "2025");
            type(menu, "?glo:mes_m", "05");
            select(menu, "Por Concepto");
            type(menu, "?Glo:Cpt_ecs", "CESA");
            // The full set of actions shows that CESA already has balances for May and that the
            // date is still open.
            EXPECT_EQ(offered(menu), everything);
            picture(menu, "menu");
        };
        answering({in_may}, [&] { menuconsol(ctx); });
    }
}

}  // namespace
}  // namespace vorta::desktop
