// Every policy of the dispatcher, on the sample company, through the real dialogs and the real preview.

#include <fmt/format.h>

#include "desktop/user.h"
#include "launcher/dispatcher.h"
#include "support/sample_company.h"

namespace vorta::desktop {
namespace {

using Lines = std::vector<std::string>;

// Keeps the full value of a cell instead of its display format, so a difference between the
// engines that rounding would hide on the page still shows.
std::string exact(const listing::Cell& cell) {
    if (const auto* number = std::get_if<double>(&cell)) return fmt::format("{}", *number);
    if (const auto* date = std::get_if<Date>(&cell)) return date->iso();
    return std::get<std::string>(cell);
}

/// The desktop, noting the rows of the reports that it shows.
struct NotingScreen : DesktopScreen {
    explicit NotingScreen(Context& ctx) : DesktopScreen{ctx} {
        shell = [](const std::filesystem::path&) { return true; };  // Each run ends by opening its log.
    }

    void vista_previa(const listing::Document& document, const Device& device) override {
        for (const listing::Row& row : document.rows) {
            std::string& line = listed.emplace_back();
            // The bar keeps the cells apart: "1" and "23" must not read like "12" and "3".
            for (const listing::Cell& cell : row.cells) line += exact(cell) + '|';
        }
        // The base still opens the real preview, which the answers then page through and close.
        DesktopScreen::vista_previa(document, device);
    }

    Lines listed;
};

Answers answers_for(const std::string& code) {
    // The answers follow the order in which the windows open: one to accept, for two policies a
    // second one with a date, the preview, and last the summary, which carries the code. SVAWE
    // shows the summary alone.
    const Answer summary = reads(code + ": ");
    if (code == "SVAWE") return {summary};
    Answers answers{presses("Aceptar")};
    if (one_of(code, {"SVA01", "SVA02"}))
        answers.push_back([](QWidget& window) {
            type(window, "?LOC:F_CONSOL", "30/6/2025");
            click(window, "?LOC:ANOS_ANT");
            click(window, "Aceptar");
        });
    answers.push_back([code](QWidget& preview) {
        picture(preview, qt(code));
        press(preview, Qt::Key_End);
        picture(preview, qt(code + "_last"));
        click(preview, "Cerrar");
    });
    answers.push_back(summary);
    return answers;
}

/// What a run showed, and what the tables held after it.
struct Result {
    Lines listed, written;
    std::string note;
};

// One sample company and one screen on one engine. The runs share its tables, so what a policy
// writes comes on top of what earlier ones left.
class Desk {
public:
    explicit Desk(sql::Engine engine) : company_{engine, 60} {}

    std::optional<std::string> concept_of(const std::string& code) const {
        for (const Cpt& cpt : company_.concepts())
            if (same(cpt.pol_consol, code)) return cpt.concepto;
        return std::nullopt;
    }

    Result run(const std::string& code, const std::string& concepto) {
        Launch launch{.concepto = concepto};
        if (code == "SVAWE") {
            // SVAWE runs for a single employee, the first by code with an empty ESTADO; the sample
            // must contain one.
            const auto emp = sql::select_first<Emp>(company_.db, " WHERE ESTADO = '' ORDER BY EMPLEADO");
            launch.range = {emp->empleado, emp->empleado};
        }
        RunOutcome outcome;
        answering(answers_for(code), [&] { outcome = consolidar(company_.client->ctx, launch); });
        EXPECT_FALSE(outcome.failed());
        EXPECT_FALSE(outcome.has_employee_errors());
        // exchange empties the list for the next run, so each Result has just its own rows.
        return {std::exchange(screen_.listed, {}), written_rows(company_.db),
                outcome.concepts.empty() ? "" : outcome.concepts.front().tally.note};
    }

private:
    // Must stay declared before screen_, whose initialiser uses this company's context.
    SampleCompany company_;
    NotingScreen screen_{company_.client->ctx};
};

TEST(AllPolicies, ListAndStoreTheSameOnBothEngines) {
    Desk on_sqlite{sql::Engine::sqlite}, on_postgresql{sql::Engine::postgresql};
    for (const Policy& policy : policies()) {
        const std::string code{policy.code};
        SCOPED_TRACE(code);
        const std::optional<std::string> concepto = on_sqlite.concept_of(code);
        ASSERT_TRUE(concepto) << "The sample company has no concept with the policy " << code
                              << ": give it one in src/sample/ (docs/architecture.md, \"Adding a policy\")";

        // Both desks take the policies in the same order and with the concept found on SQLite, so
        // their tables stay comparable.
        const Result first = on_sqlite.run(code, *concepto), second = on_postgresql.run(code, *concepto);
        // SVAWE opens no preview, so its note shows that it ran. The others must list something,
        // or two empty lists would pass as equal.
        if (code == "SVAWE")
            EXPECT_THAT(first.note, HasSubstr("GLO:DIAS_VR "));
        else
            EXPECT_FALSE(first.listed.empty());
        EXPECT_EQ(first.note, second.note);
        EXPECT_THAT(first.listed, testing::ContainerEq(second.listed));
        // The policies after it would only repeat the difference.
        ASSERT_THAT(first.written, testing::ContainerEq(second.written));
    }
}

}  // namespace
}  // namespace vorta::desktop
