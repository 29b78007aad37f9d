/*
 * Checks how closing a month behaves while another PostgreSQL session holds the lock that it
 * needs. The rival takes the lock as the fixture is built, the close is started from the menu, and
 * an event filter on the application acts as soon as the progress window shows. One test lets the
 * lock go at that moment and the other cancels the wait.
 */
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "desktop/menu_window.h"
#include "desktop/user.h"

namespace vorta::desktop {
namespace {

const Date june = 2025y / 6 / 30;

/// Another program's session that holds the module's lock until it is let go.
struct Rival {
    explicit Rival(const std::string& address) : db{sql::open(address)} {
        // The advisory lock lasts as long as its transaction, which is left open on purpose. Its
        // second key is the OID of the ecs table.
        db->execute("BEGIN");
        db->execute("SELECT pg_advisory_xact_lock(1448038996, CAST(CAST(to_regclass('ecs') AS OID) AS INTEGER))");
    }
    // Dropping the connection ends the transaction, and the lock with it.
    void let_go() { db.reset(); }

    std::unique_ptr<sql::Database> db;
};

/// Does whatever is asked the first time that a progress window shows, and keeps what it said.
struct Watcher : QObject {
    std::function<void(ProgressWindow&)> act;
    QStringList said;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* progress = dynamic_cast<ProgressWindow*>(watched);
        // The filter sees the events of every object in the application. Labels already kept mean
        // that it has acted, so later shows are ignored.
        if (!progress || event->type() != QEvent::ShowToParent || !said.empty()) return false;
        // The labels are copied before acting, since the action may end the wait that they
        // describe.
        for (const QLabel* label : progress->findChildren<QLabel*>()) said << label->text();
        picture(*progress, "waiting");
        act(*progress);
        // False lets the event go on to the window as usual.
        return false;
    }
};

struct Waiting : testing::Test, Office {
    Waiting() : Office{sql::Engine::postgresql} {
        add(Cpc{ctx.cia.compania, "2025", "06", 2025y / 6 / 1, june});
        define("CESA", "SCEGN");
        hire("E1", 2019y / 3 / 1, 2'400'000);
        carry("E1", "CESA", june, 7);
        qApp->installEventFilter(&watcher);
    }
    ~Waiting() override { qApp->removeEventFilter(&watcher); }

    /// Closes June from the menu while the rival holds the lock; `after` answers what the close then says.
    void close_june(const Answers& after) {
        answering({[&](QWidget& menu) {
                      type(menu, "?glo:ano_a", "2025");
                      type(menu, "?glo:mes_m", "06");
                      // The menu's own question comes first, and the caller's answers follow it.
                      Answers answers = {presses("Sí")};
                      answers.insert(answers.end(), after.begin(), after.end());
                      click(menu, "Cierre", answers);
                  }},
                  [&] { EXPECT_TRUE(menuconsol(ctx)); });
    }
    // A missing balance reads as an empty state, just like one that was never closed.
    std::string estado() { return ecs("E1", "CESA", june).value_or(Ecs{}).estado; }

    // Members are built after the bases and before the constructor body, so the lock is already
    // held when the rows are added.
    Rival rival{sandbox.address()};
    Watcher watcher;
};

TEST_F(Waiting, ShowsWhatItWaitsForAndGoesOnOnceTheLockIsLetGo) {
    watcher.act = [&](ProgressWindow&) { rival.let_go(); };
    close_june({reads("Se cerró")});
    ASSERT_EQ(watcher.said.size(), 2);
    EXPECT_THAT(watcher.said[0].toStdString(), testing::MatchesRegex("Esperando a la sesión [0-9]+ de [a-z]+"));
    EXPECT_EQ(watcher.said[1], "3 s; se deja de esperar a los 600 s");
    EXPECT_EQ(estado(), "2");
}

TEST_F(Waiting, StopsWhenTheUserCancelsAndChangesNothing) {
    watcher.act = [&](ProgressWindow& progress) { find_button(progress, "Cancelar")->click(); };
    // Apart from the confirmation no dialog is expected: a cancelled close brings up no message.
    close_june({});
    EXPECT_EQ(watcher.said.size(), 2);
    rival.let_go();
    EXPECT_EQ(estado(), "");
    EXPECT_THAT(log(), HasSubstr("Proceso cancelado por el usuario"));
}

}  // namespace
}  // namespace vorta::desktop
