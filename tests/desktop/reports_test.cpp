/*
 * Drives the reports window as a user would and checks what its listings leave in files, on screen
 * and in the heap. A test fills a small company, then opens the window through winconsolrpt with
 * one answer that uses it. Clicks inside that answer carry answers of their own, given in the
 * order in which the dialogs appear: first the destination, then the preview or a message. Dialogs
 * therefore nest, and the files that a listing wrote are read back once its click has returned.
 */
#include <malloc.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QSpinBox>

#include "desktop/reports/reports_window.h"
#include "desktop/user.h"

namespace vorta::desktop {
namespace {

struct ListedOffice : Office {
    /// Each employee has a balance of each concept.
    explicit ListedOffice(int employees, std::initializer_list<const char*> concepts = {"CESA"}) {
        ctx.ano_a = "2025";
        ctx.mes_m = "06";
        ctx.f_d = 2025y / 6 / 30;
        // One transaction spans every row; the largest office here has 3,000 employees with four
        // concepts, which makes 12,000 balances.
        sql::Transaction hiring{db, sql::Lock::exclusive};
        for (int i = 0; i < employees; ++i) {
            // Codes count up from 100, so 100 employees end at 199, the code that the listing
            // tests look for.
            hire(std::to_string(100 + i), 2020y / 3 / 1, 0);
            for (const char* concepto : concepts) carry(std::to_string(100 + i), concepto, ctx.f_d, 1'000'000'000);
        }
        hiring.commit();
    }

    // Runs the window to its end: `use` answers the window itself and has to hold the answers for
    // whatever it opens.
    void at_reports(const Answer& use) {
        answering({use}, [&] { winconsolrpt(nullptr, ctx); });
    }
};

// The destination is captured by copy, because the answer runs only when the dialog shows, long
// after this call has returned.
Answer sends_to(const QString& destino) {
    return [=](QWidget& dialog) {
        select(dialog, destino);
        picture(dialog, "destino");
        click(dialog, "Aceptar");
    };
}

TEST(ReportsWindow, ThePreviewPagesExportsAndPrintsToDisk) {
    ListedOffice office{100};
    const Answer exports = [](QWidget& dialog) {
        select(dialog, "XML - datos");
        picture(dialog, "exportacion");
        click(dialog, "Aceptar");
    };
    const Answer previews = [&](QWidget& preview) {
        QWidget& page = *preview.findChild<QScrollArea*>()->widget();
        const QImage first = page.grab().toImage();
        press(preview, Qt::Key_End);
        // A hundred employees fill three pages, the same count that the printed footer gives
        // below.
        EXPECT_EQ(preview.findChild<QSpinBox*>()->value(), 3);
        EXPECT_NE(page.grab().toImage(), first);
        picture(preview, "vista_previa");
        press(preview, Qt::Key_Plus);
        EXPECT_GT(page.width(), first.width());

        // Two dialogs follow one click: the choice of format, then the message that names the file
        // written.
        click(preview, "Exportacion", {exports, reads("pelk_RptECS.xml")});
        // No answers are given here, so a dialog opened by printing would fail the test.
        click(preview, "Imprimir");
    };
    office.at_reports([&](QWidget& window) { click(window, "Normal", {sends_to("Disco"), previews}); });

    EXPECT_THAT(read_file(office.ctx.pathwork / "pelk_RptECS.xml"), HasSubstr("Perez 199 Luz"));
    const Finished pdf = run_program({"pdftotext", "-layout", office.ctx.pathwork / "pelk_RptECSana.pdf", "-"});
    // The last figure is the total: 100 employees at 1,000,000,000 each.
    for (const char* text : {"Pagina 3 de 3", "Consolidación", "Perez 199 Luz", "100,000,000,000"})
        EXPECT_THAT(pdf.out, HasSubstr(text));
}

/// What the heap has handed out and not taken back, large blocks included.
std::size_t heap_in_use() {
    // Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so a large
    // image would go unseen without the second term.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The round with 150 employees sets the measure for the round with 3,000, so their order matters.
TEST(ReportsWindow, ThePreviewHoldsAsMuchForManyPagesAsForFewAndShowsEachPageAsItIs) {
    std::size_t held_by_few = 0;
    int pages_of_few = 0;
    for (const int employees : {150, 3'000}) {
        ListedOffice office{employees, {"CESA", "INTC", "PRIM", "VACA"}};
        // Taken after the office is filled, so that the rows' own storage does not count as the
        // preview's.
        const std::size_t before = heap_in_use();
        std::size_t most = 0;
        int pages = 0;
        // The inner minimum keeps the unsigned difference from wrapping when the heap has shrunk:
        // with 100 before and 90 now it gives 90 - 90 = 0, and with 130 now it gives 30.
        const auto held = [&] { most = std::max(most, heap_in_use() - std::min(before, heap_in_use())); };
        const Answer pages_through = [&](QWidget& preview) {
            auto& number = *preview.findChild<QSpinBox*>();
            QWidget& page = *preview.findChild<QScrollArea*>()->widget();
            // The preview starts on page 1, so count - 1 turns reach the end. The loop sees page 2
            // onwards, so the middle page is caught only from four pages up.
            const int count = pages = number.maximum(), middle = count / 2;
            QImage paged_to;
            for (int turned = 1; turned < count; ++turned) {
                press(preview, Qt::Key_PageDown);
                if (number.value() == middle) paged_to = page.grab().toImage();
                held();
            }
            EXPECT_EQ(number.value(), count);
            const QImage last = page.grab().toImage();
            // Going by Home makes End jump straight to the last page, to compare with the image
            // reached by turning every page.
            press(preview, Qt::Key_Home);
            press(preview, Qt::Key_End);
            EXPECT_EQ(page.grab().toImage(), last) << "the last page, turned to at once";
            number.setValue(middle);
            EXPECT_EQ(page.grab().toImage(), paged_to) << "page " << middle << ", asked again after the last";
            // Were all pages to look alike, the comparisons above would prove nothing.
            EXPECT_NE(paged_to, last);
            held();
        };
        office.at_reports([&](QWidget& window) { click(window, "Normal", {sends_to("Impresora"), pages_through}); });

        if (held_by_few == 0) {
            held_by_few = most;
            pages_of_few = pages;
            continue;
        }
        // Twenty times the employees need not give exactly twenty times the pages, as the last
        // page may be part full; 15 leaves room for that.
        EXPECT_GT(pages, 15 * pages_of_few);
        // The allowance is 3 MiB in all, whatever the number of pages.
        EXPECT_LT(most, held_by_few + (3u << 20)) << employees << " employees on " << pages << " pages";
    }
}

TEST(ReportsWindow, ARangeFollowsItsFirstCodeAndCountsOnlyWhileTicked) {
    ListedOffice office{3};
    const Answer offers_no_export = [](QWidget& preview) { EXPECT_EQ(find_button(preview, "Exportacion"), nullptr); };
    const auto rows_listed = [&](QWidget& window) {
        click(window, "Especial", {sends_to("Archivo"), offers_no_export});
        // One line of the file is no employee's, so two lines mean one row.
        return office.lines("pelk_RptECSEspana.syt").size() - 1;
    };
    office.at_reports([&](QWidget& window) {
        click(window, "Selecciona Empleados ?");
        type(window, "?GLO:E_D", "101");
        EXPECT_EQ(text_of(window, "?GLO:E_H"), "101");
        picture(window, "informes");
        EXPECT_EQ(rows_listed(window), 1u);
        // A second click unticks the box, and all three employees are listed again.
        click(window, "Selecciona Empleados ?");
        EXPECT_EQ(rows_listed(window), 3u);
        click(window, "Normal", {cancels()});
    });
}

TEST(ReportsWindow, ByCompanyTheCriteriaAreAlwaysAskedAndNoRangeIsOffered) {
    ListedOffice office{1};
    office.ctx.consol_cia = true;
    office.at_reports([&](QWidget& window) {
        EXPECT_FALSE(find_button(window, "Selecciona Empleados ?")->isEnabled());
        // Cancelling the criteria brings a message and no destination dialog.
        click(window, "Normal", {cancels(), reads("No indico Clasificacion")});
    });
}

TEST(ReportsWindow, TheLogoReachesTheMetafiles) {
    ListedOffice office{1};
    QImage logo{31, 20, QImage::Format_RGB32};
    logo.fill(Qt::red);
    // The explicit format writes PNG data in spite of the file's JPG name.
    ASSERT_TRUE(logo.save(qt((office.ctx.pathwork / "BRIMEX.JPG").string()), "PNG"));
    office.at_reports([&](QWidget& window) { click(window, "Generarl", {sends_to("MetaFile"), cancels()}); });

    const Finished svg = run_program({"wmf2svg", "--inline", office.ctx.pathwork / "pelk_RptECSGenana001.wmf"});
    EXPECT_THAT(svg.out, HasSubstr("<image")) << svg.err;
}

TEST(ReportsWindow, AListingsCriteriaDoNotBecomeTheMenusCompany) {
    ListedOffice office{0};
    office.ctx.cia.indice_cia = "Area";
    office.ctx.consol_cia = true;
    office.ctx.qcl.rows = {{find_classifier("Area"), 1, "A", "A"}};
    const Answer to_every_company = [](QWidget& form) {
        type(form, "?QCL:HASTA", "");
        click(form, "Aceptar");
    };
    const Answer widens = [&](QWidget& criteria) {
        // The form that clears the upper bound opens from within the criteria, so its answer
        // belongs to this click.
        click(criteria, "Indicar Clasificacion", {to_every_company});
        click(criteria, "Continuar");
    };
    office.at_reports([&](QWidget& window) {
        click(window, "Normal", {widens, sends_to("Archivo"), reads("No se Imprimio")});
        // The bound is compared twice: still widened while the window is open, and back to "A"
        // once it has closed.
        EXPECT_EQ(office.ctx.qcl.rows[0].hasta, std::nullopt);
    });
    EXPECT_EQ(office.ctx.qcl.rows[0].hasta, "A");
}

TEST(ReportsWindow, TheRangeTakesAWholeEmployeeCode) {
    ListedOffice office{0};
    // This code has 17 characters, and the field must show all of them.
    office.hire("E-OF-MORE-THAN-12", 2020y / 3 / 1, 0);
    office.at_reports([](QWidget& window) {
        click(window, "Selecciona Empleados ?");
        click(window, "?CallLookup:4", {picks("more")});
        EXPECT_EQ(text_of(window, "?GLO:E_H"), "E-OF-MORE-THAN-12");
    });
}

}  // namespace
}  // namespace vorta::desktop
