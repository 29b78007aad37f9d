/*
 * Checks the window that asks for the parameters of a vacation run, first called directly and then
 * from within a run. The fixture gives one employee 15 vacation days for 2024, which show whether
 * a run has changed anything. In the second test a scripted screen stands in for the desktop and
 * passes just this question on to the real window.
 */
#include "desktop/user.h"
#include "support/scripted_screen.h"

namespace vorta::desktop {
namespace {

const Date june = 2025y / 6 / 30;

/// Only the parameter window is real.
struct AskingScreen : ScriptedScreen, vacation::simple::Questions {
    explicit AskingScreen(DesktopScreen& desktop) : real{desktop} {}

    std::optional<vacation::simple::Answers> ask_vacation_parameters(
        vacation::simple::Asker asker, const vacation::simple::Answers& proposal) override {
        return real.ask_vacation_parameters(asker, proposal);
    }

    // Only a reference is kept, so the desktop screen has to outlive this one.
    DesktopScreen& real;
};

struct VacationParameters : testing::Test, Office {
    VacationParameters() {
        define("VA02", "SVA02");
        group("PVAC", {"0120"});
        hire("1", 2023y / 1 / 1, 2'400'000);
        add(Vac{.empleado = "1", .ano = 2024, .cns = 1, .dias_vac = 15});
    }

    // The result is assigned inside the action because `answering` returns nothing; the window is
    // answered while the call waits.
    std::optional<vacation::simple::Answers> ask(const Answer& in_window) {
        std::optional<vacation::simple::Answers> answers;
        answering({in_window}, [&] {
            answers = screen.ask_vacation_parameters(vacation::simple::Asker::sva01, {june, june});
        });
        return answers;
    }
};

TEST_F(VacationParameters, ReturnsWhatWasEnteredToWhoeverMayLaunchARun) {
    // There is no WHERE, so every rights row now names this one process, and the window has to
    // open on that right.
    db.execute({"UPDATE DER SET PROCESO = ?", std::string{winconsol_proceso}});
    const auto answers = ask([](QWidget& window) {
        EXPECT_EQ(text_of(window, "?LOC:F_CONSOL"), "30.06.2025");
        type(window, "?LOC:FCH_ULT_PAG", "31/5/2025");
        // "PV" is not a whole group code: leaving the field opens a look-up, and its selection
        // completes the entry to PVAC.
        type(window, "?LOC:AGR_PAG_VAC", "PV", {presses("Seleccionar")});
        click(window, "Valores/Horas Promedio");
        picture(window, "sva01");
        click(window, "Aceptar");
    });
    ASSERT_TRUE(answers);
    EXPECT_EQ(answers->f_consol, june);
    EXPECT_EQ(answers->fch_ult_pag, Date{2025y / 5 / 31});
    EXPECT_FALSE(answers->anos_ant);
    EXPECT_EQ(answers->agr_pag_vac, "PVAC");
    EXPECT_EQ(answers->sal_p, vacation::simple::SalaryKind::average_by_hours);
}

TEST_F(VacationParameters, EarlierYearsAreCorrectedOnlyOnceAccepted) {
    AskingScreen asking{screen};
    ctx.screen = &asking;
    // Cancelling comes first, while the 15 days are still there; accepting sets them to 0.
    for (const char* button : {"Cancelar", "Aceptar"}) {
        const Answer in_window = [&](QWidget& window) {
            // Here the run makes the proposal itself, and the date differs from the 30 June that
            // it is run for.
            EXPECT_EQ(text_of(window, "?LOC:F_CONSOL"), "03.07.2025");
            click(window, "Revisa A_os Anteriores");
            picture(window, "sva02");
            click(window, button);
        };
        // One side must be a std::string, or the comparison would be of two pointers.
        const bool accepted = button == std::string{"Aceptar"};
        answering({in_window}, [&] { EXPECT_EQ(run(june, {.concepto = "VA02"}).failed(), !accepted); });
        EXPECT_EQ(sql::select_first<Vac>(db)->dias_vac, accepted ? 0 : 15);
    }
}

}  // namespace
}  // namespace vorta::desktop
