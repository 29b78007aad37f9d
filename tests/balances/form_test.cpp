/*
 * Checks how the entry form for balance rows fills, validates, saves and audits a row of `ECS`. A
 * test opens a `Form` through the fixture, types straight into `row`, may run the `accept_` steps,
 * and calls `confirm`, which either writes to the database or throws; the outcome is then read
 * back from the tables. The fixture is also the form's `LookUps`, so a test decides in advance
 * what the user picks. Changes made by SQL between `open` and `confirm` play the part of another
 * user.
 */
#include "balances/form.h"

#include "suite/lombo/audit.h"
#include "support/company.h"

namespace vorta::balances {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

const Date december = 2024y / 12 / 31;

class BalanceForm : public testing::Test, public Company, LookUps {
protected:
    // The employee's values differ from one another so that a test can tell which one a balance
    // field was filled from. The menu's year, month and date all point to December 2024.
    BalanceForm() {
        hire("E1", 2020y / 3 / 1, 2'000'000, [](Emp& emp) {
            emp.fch_l50 = 2021y / 1 / 1;
            emp.f_ult_salar = 2024y / 1 / 1;
            emp.dpto = "VENTAS";
            emp.ccosto = "100";
            emp.tp_contr = "I";
            emp.nrocontrato = "C-7";
        });
        define("CESA", "SCEGN");
        ctx.ano_a = "2024";
        ctx.mes_m = "12";
        ctx.f_d = december;
    }

    // The form gets a copy of E1's stored December row, or a blank row if there is none. Later SQL
    // therefore does not alter what the form holds.
    Form open(Request request, const std::string& grupo = "") {
        return {ctx, grupo, request, ecs("E1", "CESA", december).value_or(Ecs{}), history, *this};
    }
    // Year, month and date stay untyped, so they come from the menu.
    Form filled_insert() {
        Form form = open(Request::insert);
        form.row.empleado = "E1";
        form.row.concepto = "CESA";
        return form;
    }
    static const lombo::FieldState& state(const Form& form, Field::Member member) {
        return form.states[index_of(member)];
    }
    /// The field and the words with which saving `form` is refused; none where it is saved.
    static std::optional<std::pair<std::size_t, std::string>> refusal(Form& form) {
        // Only `InvalidField` is turned into a result; another exception goes on to fail the test.
        // A form that is not refused has really been saved.
        try {
            form.confirm();
        } catch (const InvalidField& refused) {
            return std::pair{refused.field, std::string{refused.what()}};
        }
        return std::nullopt;
    }

    // Each look-up counts its opening, ignores the text it is given and answers with the preset
    // choice. An empty choice stands for a user who cancels.
    std::optional<std::string> employee(const std::string&) override { return ++opened, chosen_code; }
    std::optional<std::string> concepto(const std::string&) override { return ++opened, chosen_code; }
    std::optional<Cpc> period(const std::string&) override { return ++opened, chosen_period; }

    // Shared by all forms of a test, so that one form can recall what an earlier one saved.
    Ecs history;
    int opened = 0;
    std::optional<std::string> chosen_code;
    std::optional<Cpc> chosen_period;
};

TEST_F(BalanceForm, ANewRowTakesTheMenusDateAndWhatWasLeftBlankFromTheEmployee) {
    Form form = filled_insert();
    EXPECT_TRUE(form.accept_employee() && form.accept_concept() && form.accept_year());
    // Known values are accepted without a look-up.
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(state(form, &Ecs::f_ley).disabled && state(form, &Ecs::mes).disabled);
    form.row.dpto = "PLANTA";
    form.row.vlrsldact = -1500.25;
    form.confirm();

    const Ecs row = ecs("E1", "CESA", december).value();
    EXPECT_THAT((std::array{row.f_antiguedad, row.f_ley, row.f_ult_pag}),
                ElementsAre(2020y / 3 / 1, 2021y / 1 / 1, 2024y / 1 / 1));
    // The typed PLANTA wins over the employee's VENTAS, while the blank cost centre becomes 100.
    // `tp_contr` stays blank although the employee has "I", so not every field is filled in.
    EXPECT_THAT(
        (std::array{row.ano, row.mes, row.dpto, row.ccosto, row.tipo_nom, row.nrocontrato, row.tp_contr, row.usuario}),
        ElementsAre("2024", "12", "PLANTA", "100", "M", "C-7", "", ""));
    EXPECT_EQ(row.vlrsldact, -1500.25);

    Form next = filled_insert();
    next.recall(fields()[index_of(&Ecs::vlrsldact)]);
    EXPECT_EQ(next.row.vlrsldact, -1500.25);
    // The recalled value is fine; what is refused is a second row for the same employee, concept
    // and date.
    EXPECT_THAT([&] { next.confirm(); }, ThrowsMessage<Refused>(HasSubstr("Ya existe")));
}

TEST_F(BalanceForm, AnUnknownValueOpensItsLookUpAndCannotBeSavedIfThatIsCancelled) {
    const std::pair<std::string Ecs::*, bool (Form::*)()> cases[] = {{&Ecs::empleado, &Form::accept_employee},
                                                                     {&Ecs::concepto, &Form::accept_concept},
                                                                     {&Ecs::ano, &Form::accept_year}};
    for (const auto& [field, accept] : cases) {
        Form form = filled_insert();
        // 1999 is no employee, concept or accounting year here, so one value serves all three
        // cases.
        form.row.*field = "1999";
        const Ecs typed = form.row;
        EXPECT_FALSE((form.*accept)());
        EXPECT_EQ(form.row.fields(), Ecs{typed}.fields());
        EXPECT_TRUE(std::ranges::none_of(form.states, &lombo::FieldState::disabled));
        EXPECT_THROW(form.confirm(), InvalidField);
    }
    // One opening per case: `confirm` refuses the unknown value without opening the look-up again.
    EXPECT_EQ(opened, 3);

    chosen_code = "E1";
    chosen_period = Cpc{"01", "2023", "06"};
    Form form = open(Request::insert);
    EXPECT_TRUE(form.look_up_employee() && form.look_up_period());
    EXPECT_EQ(form.row.f_ley, Date{2021y / 1 / 1});
    EXPECT_EQ(form.row.ano + form.row.mes, "202306");
    // A blank employee is accepted without a look-up and clears the dates taken from the former
    // one. The count thus stays at 5, the three cancelled openings plus the two that chose.
    form.row.empleado.clear();
    EXPECT_TRUE(form.accept_employee());
    EXPECT_FALSE(form.row.f_ley);
    EXPECT_EQ(opened, 5);
}

TEST_F(BalanceForm, ADateThatTwoPeriodsHoldCannotBeSaved) {
    Form form = filled_insert();
    form.row.ano = "2025";
    form.row.mes = "06";
    form.row.f_cons = 2025y / 6 / 30;
    // July now starts on 25 June while June still runs to the 30th, so 30 June falls in both
    // periods.
    db.execute("UPDATE CPC SET FECHAINI = '2025-06-25' WHERE ANO = '2025' AND MES = '07'");
    EXPECT_EQ(refusal(form), std::pair(index_of(&Ecs::f_cons),
                                       std::string{"La fecha 30.06.2025 cae en el periodo contable 2025 06 y en el "
                                                   "periodo contable 2025 07 de la compañía 01"}));
    EXPECT_FALSE(ecs("E1", "CESA", 2025y / 6 / 30));
}

TEST_F(BalanceForm, ADateOutsideTheRowsPeriodCannotBeSaved) {
    Form form = filled_insert();
    form.row.f_cons = 2025y / 6 / 30;
    // The period was left to the menu, hence 2024 12 in the message, while the typed date lies in
    // June 2025.
    EXPECT_EQ(refusal(form),
              std::pair(index_of(&Ecs::f_cons),
                        std::string{"La fecha 30.06.2025 no cae en el periodo contable 2024 12, del 01.12.2024 al "
                                    "31.12.2024"}));
    EXPECT_FALSE(ecs("E1", "CESA", 2025y / 6 / 30));
    // The same form can be corrected and saved after a refusal.
    form.row.ano = "2025";
    form.row.mes = "06";
    form.confirm();
    EXPECT_TRUE(ecs("E1", "CESA", 2025y / 6 / 30));
}

TEST_F(BalanceForm, EveryRealChangeLeavesTwoAuditEntriesOrDoesNotHappen) {
    filled_insert().confirm();
    open(Request::remove).confirm();
    // Without a row for `ECS` in `SFL`, saving and removing leave no audit entry.
    EXPECT_FALSE(db.exists("SELECT 1 FROM AUD"));

    add(lombo::Sfl{"ECS", "SALDOS"});
    filled_insert().confirm();
    // Confirmed with nothing changed, this adds no entries: the six expected below belong to the
    // insert, the change to 77 and the removal.
    open(Request::change).confirm();
    Form change = open(Request::change);
    change.row.vlrsldact = 77;
    change.confirm();
    open(Request::remove).confirm();

    EXPECT_THAT(db.texts("SELECT ACCION FROM AUD WHERE LLAVE = 'SALDOS' AND USUARIO = 'ana' ORDER BY CNSAUD"),
                ElementsAre("9", "1", "9", "2", "9", "3"));
    const auto was = HasSubstr("VLRSLDACT=0,"), became = HasSubstr("VLRSLDACT=77,");
    // Each pair holds the row before and after: blank then 0 for the insert, 0 then 77 for the
    // change. The removal records the row with 77 twice.
    EXPECT_THAT(db.texts("SELECT IMAGEN FROM AUD ORDER BY CNSAUD"), ElementsAre("", was, was, became, became, became));

    Form too_large = filled_insert();
    too_large.row.vlrsldact = 1e15;  // No page shows it whole.
    EXPECT_THAT([&] { too_large.confirm(); },
                ThrowsMessage<BadData>("Numero que no cabe en ECS:VLRSLDACT '1e+15' (n015)"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM ECS"));

    // With the audit table gone the entry cannot be written, and the balance row must not remain
    // without it.
    db.execute("DROP TABLE AUD");
    EXPECT_THROW(filled_insert().confirm(), sql::Error);
    EXPECT_FALSE(db.exists("SELECT 1 FROM ECS"));
}

TEST_F(BalanceForm, LeavesAloneWhatIsClosedChangedMeanwhileOrBeyondTheUsersRights) {
    const auto refused = [](Form form, const char* why) {
        EXPECT_THAT([&] { form.confirm(); }, ThrowsMessage<Refused>(HasSubstr(why)));
    };
    carry("E1", "CESA", december, 100);
    carry("E2", "CESA", 2024y / 11 / 30, 100);
    // E1 now has a closed row in November beside the open one in December.
    db.execute("UPDATE ECS SET ESTADO = '2', EMPLEADO = 'E1' WHERE MES = '11'");

    // The row being changed is open; it is the closed row at its new date that stops the move.
    Form moved = open(Request::change);
    moved.row.mes = "11";
    moved.row.f_cons = 2024y / 11 / 30;
    refused(moved, "cerrada");

    const Form stale = open(Request::change);
    // The form still holds 100 as the stored value, so the save finds that the row has changed
    // since it was opened.
    db.execute("UPDATE ECS SET VLRSLDACT = 200");
    refused(stale, "Otro usuario");

    const Form overtaken = open(Request::remove);
    // The row has changed here too, but the refusal names the closing.
    db.execute("UPDATE ECS SET ESTADO = '2'");
    refused(overtaken, "cerrada");
    refused(open(Request::change), "cerrada");

    db.execute("UPDATE ECS SET ESTADO = ''");
    // The two rights set are add and change. Delete stays 0, so the form opens for removal and is
    // refused on confirming.
    add(Der{"ana", "Pelk:FrmECS", 1, 1});
    refused(open(Request::remove), "permiso");
    EXPECT_EQ(ecs("E1", "CESA", december)->vlrsldact, 200);
    // With no rights left at all, the form does not even open for viewing.
    db.execute("DELETE FROM DER");
    EXPECT_THROW(open(Request::view), Refused);
}

TEST_F(BalanceForm, FieldSettingsApplyOnlyWhenSwitchedOnAndForTheGroupAskedFor) {
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ecs:tipo", .sfcprompt = "Clase :", .sfcsr = 1});
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ECS:AREA", .sfcsr = 1, .sfcnv = 1});
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ECS:DPTO", .sfcnr = 1, .sfcsr = 1, .sfcnm = 1});
    add(lombo::Sfc{.archivo = "ECS", .grupo = "AUX", .campo = "?ECS:EMPLEADO", .sfcsr = 1});
    // The settings exist, but without the `SFL` switch the form keeps its own prompt.
    EXPECT_EQ(state(open(Request::insert), &Ecs::tipo).prompt, "Tipo :");

    add(lombo::Sfl{.archivo = "ECS", .sflsegc = 1});
    // The group is asked for but `SFLSEGU` is still off, so the settings stored under the blank
    // group apply. The lower-case field name matches as well.
    const Form form = open(Request::insert, "AUX");
    EXPECT_EQ(state(form, &Ecs::tipo).prompt, "Clase :");
    // `sfcsr` makes a field required, but a hidden field is not, and `sfcnr` lifts the demand from
    // `dpto`. `sfcnm` disables that field on a change, not on an insert.
    EXPECT_TRUE(state(form, &Ecs::area).hidden && !state(form, &Ecs::area).required);
    EXPECT_FALSE(state(form, &Ecs::dpto).disabled || state(form, &Ecs::dpto).required);
    EXPECT_TRUE(state(open(Request::change), &Ecs::dpto).disabled);
    EXPECT_THAT([&] { filled_insert().confirm(); }, ThrowsMessage<InvalidField>(HasSubstr("Clase")));

    // Now the settings of AUX replace those of the blank group instead of adding to them: `tipo`
    // is no longer required, but the employee is.
    db.execute("UPDATE SFL SET SFLSEGU = 1");
    Form of_group = open(Request::insert, "AUX");
    EXPECT_FALSE(state(of_group, &Ecs::tipo).required);
    EXPECT_FALSE(of_group.accept_employee()) << "a blank required code opens the look-up";

    db.execute("UPDATE SFL SET SFLSEGT = 1");
    EXPECT_THROW(open(Request::view), Refused);
}

}  // namespace
}  // namespace vorta::balances
