/*
 * Drives the criteria window as a user would and checks what it leaves in ctx.qcl. A test calls
 * choose, whose answer goes through edit to find a classification's row and fill in its form;
 * Aceptar takes the form, and Continuar takes the window. The outcome is then read from ctx.qcl:
 * its rows, the text of its Order, or the employees that its filtrado condition selects from EMP.
 */
#include <QTableView>

#include "desktop/criteria_window.h"
#include "desktop/user.h"

namespace vorta::desktop {
namespace {

/// Opens the form of that classification.
void edit(QWidget& window, const QString& clasifica, const Answer& in_form) {
    auto* view = window.findChild<QTableView*>();
    // Column 1 holds the classification's name. A name that no row has leaves the selection as it
    // was.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 1).data() == clasifica) view->selectRow(row);
    click(window, "Indicar Clasificacion", {in_form});
}

// As text the three areas sort 05, 10, Z1, so a range from 10 without an upper limit takes in E2
// and E3 and leaves E1 out.
struct CriteriaWindows : testing::Test, Office {
    CriteriaWindows() {
        add(Dtr{"Area"});
        add(Dts{"Area", "10", "Administración"});
        add(Dts{"Area", "Z1", "Planta"});
        hire("E1", 2024y / 1 / 1, 2'000'000, [](Emp& emp) { emp.area = "05"; });
        hire("E2", 2024y / 1 / 1, 2'000'000, [](Emp& emp) { emp.area = "10"; });
        hire("E3", 2024y / 1 / 1, 2'000'000, [](Emp& emp) { emp.area = "Z1"; });
    }

    // Returns what winclaconsol reports: true after Continuar, false when the window is left
    // without it. in_window acts during the call, while the window is open.
    bool choose(const Answer& in_window, CriteriaMode mode = CriteriaMode::fresh) {
        bool completed = false;
        answering({in_window}, [&] { completed = winclaconsol(nullptr, ctx, mode); });
        return completed;
    }
};

// The larger ?QCL:CNS sorts first, so Area with 3 precedes Nomina with 1. Choosing a from value
// fills the to value with the same code, 10; clearing it opens the range upwards and lets E3 of Z1
// in.
TEST_F(CriteriaWindows, HighestPriorityComesFirstAndAnEmptyToValueIsNoLimit) {
    EXPECT_TRUE(choose([](QWidget& window) {
        edit(window, "Nomina", [](QWidget& form) {
            type(form, "?QCL:CNS", "1");
            click(form, "?Button3", {picks("")});
            EXPECT_EQ(text_of(form, "?QCL:HASTA"), "M 01");
            click(form, "Aceptar");
        });
        edit(window, "Area", [](QWidget& form) {
            type(form, "?QCL:CNS", "3");
            type(form, "?QCL:DESDE", "administracion", {presses("Seleccionar")});
            EXPECT_EQ(text_of(form, "?QCL:HASTA"), "10");
            type(form, "?QCL:HASTA", "");
            picture(form, "criterion");
            press(form, Qt::Key_Return);
        });
        picture(window, "criteria");
        click(window, "Continuar");
    }));

    EXPECT_EQ(Order::of(ctx.qcl).text(), "EMP.AREA,EMP.TIPO_NOM,EMP.CLASE_NOM");
    EXPECT_THAT(db.texts("SELECT EMPLEADO FROM EMP WHERE " + ctx.qcl.filtrado()), testing::ElementsAre("E2", "E3"));
}

// Lowering the from value from Z1 to 10 must not fill in the absent upper limit. With a range of
// 10 to 10, E3 in Z1 would drop out.
TEST_F(CriteriaWindows, ANewFromValueLeavesARangeWithoutLimitAsItIs) {
    ctx.qcl.rows = {{find_classifier("Area"), 1, "Z1", std::nullopt}};
    const Answer lower_from = [](QWidget& form) {
        type(form, "?QCL:DESDE", "10");
        click(form, "Aceptar");
    };
    choose(
        [&](QWidget& window) {
            edit(window, "Area", lower_from);
            click(window, "Continuar");
        },
        CriteriaMode::keep);

    EXPECT_THAT(db.texts("SELECT EMPLEADO FROM EMP WHERE " + ctx.qcl.filtrado()), testing::ElementsAre("E2", "E3"));
}

TEST_F(CriteriaWindows, CancellingKeepsWhatThereWas) {
    ctx.qcl.rows = {{find_classifier("Area"), 1, "10", "10"}};
    // Leaves the form without Aceptar, so the typed Z1 is not taken, whether the window itself is
    // then abandoned or confirmed with Continuar.
    const Answer raise_from = [](QWidget& form) { type(form, "?QCL:DESDE", "Z1"); };

    EXPECT_FALSE(choose([&](QWidget& window) { edit(window, "Area", raise_from); }));
    EXPECT_TRUE(choose(
        [&](QWidget& window) {
            edit(window, "Area", raise_from);
            click(window, "Continuar");
        },
        CriteriaMode::keep));

    ASSERT_EQ(ctx.qcl.rows.size(), 1u);
    EXPECT_EQ(ctx.qcl.rows[0].desde, "10");
}

TEST_F(CriteriaWindows, AnUndefinedClassificationHasNoButtonsButTakesATypedValue) {
    choose([](QWidget& window) {
        edit(window, "Nivel", [](QWidget& form) {
            EXPECT_FALSE(find_button(form, "?Button3"));
            type(form, "?QCL:DESDE", "N7", {cancels()});
            click(form, "Aceptar");
        });
        click(window, "Continuar", {reads("No Indico Clasificacion")});
    });

    EXPECT_EQ(std::ranges::find(ctx.qcl.rows, find_classifier("Nivel"), &Criterion::by)->desde, "N7");
    // No ?QCL:CNS was given, so the criterion keeps its from value but adds no column to the
    // order, which falls back to EMP.APELLIDO.
    EXPECT_EQ(Order::of(ctx.qcl).text(), "EMP.APELLIDO");
}

}  // namespace
}  // namespace vorta::desktop
