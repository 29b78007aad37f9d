/*
 * Checks that the desktop can browse, read and write in a work folder without disturbing the
 * SQLite database open there. WorkFolder fills the folder by running `tarv` as another program,
 * and Desktop then opens the database inside the test's own process. That matters because a
 * process that closes any descriptor of a file loses all its POSIX locks on it, SQLite's included,
 * so the tests compare the kernel's lock table before and after a step. Windows are driven by
 * nested Answer callbacks. A Desktop keeps a connection to the WorkFolder's database, so the
 * WorkFolder must outlive it.
 */
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <fstream>

#include "balances/import_file.h"
#include "desktop/balances/import_window.h"
#include "desktop/printing/device_dialog.h"
#include "desktop/printing/export_dialog.h"
#include "desktop/printing/painting.h"
#include "desktop/printing/printer.h"
#include "desktop/reports/reports_window.h"
#include "desktop/user.h"
#include "listing/present.h"
#include "reports/export/export.h"
#include "support/planted_link.h"
#include "support/sample_company.h"

namespace vorta::desktop {
namespace {

using testing::ElementsAre;
using Locks = std::pair<std::vector<std::string>, std::vector<std::string>>;

/// The POSIX locks that this process holds on a file, as the kernel shows them to every other process.
std::vector<std::string> locks_on(const std::filesystem::path& file) {
    struct stat seen {};
    // A missing file yields one entry that names it, so a comparison with real locks fails with
    // the reason in view.
    if (stat(file.c_str(), &seen) != 0) return {"no file " + file.string()};
    // The table gives a file as major:minor:inode. The colon makes the whole inode number match:
    // 123 is not found at the end of 08:01:9123.
    const std::string inode = ':' + std::to_string(seen.st_ino);
    const auto read_table = [&] {
        std::vector<std::string> held;
        std::ifstream table{"/proc/locks"};
        for (std::string line; std::getline(table, line);) {
            std::istringstream fields{line};
            std::string number, kind, mode, access, pid, where, from, to;
            // A process that waits for a lock has an extra "->" after the number, which moves its
            // fields along by one. The process id is then not in `pid`, so only locks that are
            // held get through.
            fields >> number >> kind >> mode >> access >> pid >> where >> from >> to;
            if (pid == std::to_string(getpid()) && where.ends_with(inode))
                held.push_back(access + ' ' + from + '-' + to);
        }
        // Under load the kernel at times lists one of our locks twice; what matters is which ranges are held.
        std::ranges::sort(held);
        // unique() returns the leftover tail, which is cut off here. It drops only neighbours that
        // are equal, so the sort has to come first; the sort also lets two readings be compared as
        // they are.
        held.erase(std::ranges::unique(held).begin(), held.end());
        return held;
    };
    // The table is read a page at a time while other processes lock and unlock, so that one reading may skip a
    // line: two readings that agree are the table as it is.
    std::vector<std::string> held = read_table();
    // At most 21 readings are made. If no two in a row agree, the last one is returned.
    for (int tries = 0; tries < 20; ++tries) {
        std::vector<std::string> again = read_table();
        if (again == held) break;
        held = std::move(again);
    }
    return held;
}

/// The sample company in a work folder of its own, made by `tarv` as a user makes it, and a logo beside it.
struct WorkFolder {
    // Both members below are initialised before this body runs, so `tarv` already has its paths. A
    // constructor cannot use the ASSERT macros, so a failure here is recorded and the test goes
    // on.
    WorkFolder() {
        EXPECT_EQ(tarv({"iniciar", "--ejemplo", "12"}).status, 0);
        QImage logo{20, 10, QImage::Format_RGB32};
        logo.fill(Qt::red);
        EXPECT_TRUE(logo.save(qt((folder.folder() / "logo.png").string())));
    }

    // Puts the database, the user and the folder before the caller's arguments, so that every run
    // works on this folder.
    Finished tarv(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {built_program("tarv"), "--db",      database,       "--usuario",
                                        Sandbox::user,         "--trabajo", folder.folder()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return run_program(all);
    }
    // This writes from another process, so it competes with an open Desktop for the database, and
    // a status of 0 shows that it got its turn.
    void consolidate(const std::string& concepto) const {
        const Finished run = tarv({"consolidar", "--fecha", "2025-06-30", "--concepto", concepto});
        EXPECT_EQ(run.status, 0) << run.err;
    }

    // In WAL mode SQLite locks the database file itself and also coordinates readers and writers
    // through locks on the -shm file. Losing either set matters, so both are compared.
    Locks held() const { return {locks_on(database), locks_on(database.string() + "-shm")}; }

    const Sandbox folder;  // only its folder: the database is made by tarv
    // Initialised from `folder`, so it has to stay declared after it.
    const std::filesystem::path database = folder.folder() / "vorta.db";
};

/// The desktop on a work folder, with the database open for as long as it lives, as in `vorta`.
struct Desktop {
    explicit Desktop(const WorkFolder& work)
        : db{sql::open(work.database.string())}, ctx{*db, Sandbox::user, work.folder.folder()} {
        ctx.init();
        // The import test counts the ECS rows of this period, December 2024, at its end.
        ctx.ano_a = "2024";
        ctx.mes_m = "12";
        ctx.f_d = 2024y / 12 / 31;
        // Answers true for any path without starting another program.
        screen.shell = [](const std::filesystem::path&) { return true; };
    }

    // The context is built on the database and the screen on the context, so the members are
    // declared in that order and destroyed in the reverse one.
    std::unique_ptr<sql::Database> db;
    Context ctx;
    DesktopScreen screen{ctx};
};

/// Expects the file dialog to list that many files while SQLite keeps its locks, and then does `then`.
Answer lists(const WorkFolder& work, const Locks& locks, int files, const std::function<void(QFileDialog&)>& then) {
    // The callback runs after lists() has returned, so it keeps copies of the locks and of `then`.
    // Only the work folder is held by reference, and it must still exist when the dialog opens.
    return [=, &work](QWidget& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_TRUE(chooser) << dialog.windowTitle().toStdString();
        const auto* model = chooser->findChild<QFileSystemModel*>();
        const auto listed = [&] { return model->rowCount(model->index(model->rootPath())); };
        // QFileSystemModel reads a folder in the background, so its rows appear only while the
        // event loop runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == files; })) << listed() << " files listed";
        QTest::qWait(100);  // for anything that the folder's watcher reports later
        // Had the chooser opened and closed the database, even just to look at its contents, this
        // process would have lost its locks by now.
        EXPECT_EQ(work.held(), locks) << chooser->windowTitle().toStdString();
        then(*chooser);
    };
}

/// Presses the button that browses for the file of that field.
void browse(QWidget& window, const QString& field, const Answer& in_dialog) {
    // The answer is handed over before the click, because click() runs the button's handler before
    // it returns. The field "Logo", for example, is found by the accessible name "Logo (buscar)".
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->accessibleName() == field + " (buscar)") return answering({in_dialog}, [&] { button->click(); });
    ADD_FAILURE() << "no button to browse for " << field.toStdString();
}

// The same consolidations and import run in two folders, once with file dialogs and once without.
// Equal rows at the end show that browsing changed nothing.
TEST(WorkFolder, ItsFileDialogsLeaveTheDatabaseToSqliteSoThatRunsBesideTheDesktopSurvive) {
    const int all_files = 5;  // the database and its two side files, the balances to import, the logo
    const auto closes = [](QFileDialog& dialog) { dialog.reject(); };
    const auto takes_balances = [](QFileDialog& dialog) {
        // The object name belongs to Qt's own file dialog, so this needs that dialog and not the
        // platform's.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("saldos-iniciales.txt");
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
        // QFileDialog's version still runs.
        static_cast<QDialog&>(dialog).accept();  // as its Open button does
    };
    // Other programs write before and after the desktop's import, while it has the database open.
    const WorkFolder beside;
    {
        // The inner block closes the desktop's connection before the file is opened again for the
        // final checks.
        Desktop desktop{beside};
        const Locks locks = beside.held();
        // Without locks to begin with, the later comparisons would hold whatever the dialogs did.
        ASSERT_FALSE(locks.first.empty());
        ASSERT_FALSE(locks.second.empty());
        answering({[&](QWidget& dialog) {
                      select(dialog, "Archivo");
                      browse(dialog, "Archivo", lists(beside, locks, all_files, closes));
                      browse(dialog, "Logo", lists(beside, locks, 1, closes));
                      cancels()(dialog);
                  }},
                  [&] { ask_device(nullptr, {.tmpfile = (beside.folder.folder() / "listado").string()}); });
        answering({[&](QWidget& dialog) {
                      browse(dialog, "Archivo", lists(beside, locks, all_files, closes));
                      cancels()(dialog);
                  }},
                  [&] { winexpexcel(nullptr, desktop.ctx, {.base_name = "saldos"}); });
        // The other program writes between the choice of the file and the import, when locks lost
        // in the dialog would do harm.
        const Answer imports = [&](QWidget& window) {
            click(window, "?LookupFile", {lists(beside, locks, all_files, takes_balances)});
            beside.consolidate("CESA");
            click(window, "Aceptar");
        };
        answering({imports}, [&] { winimpecs(nullptr, desktop.ctx); });
        beside.consolidate("PRIM");
    }

    // The same, without a dialog.
    const WorkFolder alone;
    {
        // The order is the same as above: CESA, the import, then PRIM. Only the file's path is
        // typed instead of chosen, so the rows of both folders can be compared.
        Desktop desktop{alone};
        const Answer imports = [&](QWidget& window) {
            type(window, "?Glo:Arhc", qt((alone.folder.folder() / "saldos-iniciales.txt").string()));
            alone.consolidate("CESA");
            click(window, "Aceptar");
        };
        answering({imports}, [&] { winimpecs(nullptr, desktop.ctx); });
        alone.consolidate("PRIM");
    }

    const auto db = sql::open(beside.database.string());
    EXPECT_THAT(db->texts("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_EQ(written_rows(*db), written_rows(*sql::open(alone.database.string())));
    // Each line of the balances file has to become one row of December 2024. Newlines are counted,
    // so the last line must end with one.
    EXPECT_EQ(db->integer("SELECT COUNT(*) FROM ECS WHERE ANO = '2024' AND MES = '12'"),
              std::ranges::count(read_file(beside.folder.folder() / "saldos-iniciales.txt"), '\n'));
}

TEST(WorkFolder, TheFileChooserShowsItsColumnsWholeAndInSpanish) {
    const WorkFolder work;
    Desktop desktop{work};
    const std::filesystem::path balances = work.folder.folder() / "saldos-iniciales.txt";
    const QDateTime written{{2025, 6, 30}, {14, 5}};
    ASSERT_TRUE(QFile{qt(balances.string())}.open(QIODevice::ReadWrite));
    QFile file{qt(balances.string())};
    // Qt can set a file's time only while the file is open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const QString spanish = QLocale{QLocale::Spanish, QLocale::Colombia}.toString(written, QLocale::ShortFormat);
    // If both formats gave the same text, finding the Spanish one in the chooser would prove
    // nothing.
    ASSERT_NE(spanish, QLocale::c().toString(written, QLocale::ShortFormat));

    const auto shows = [&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.nameFilters(), QStringList{"Todos los ficheros (*)"});
        QAbstractItemView* view = chooser.findChild<QTreeView*>("treeView");
        // match() stops at its first hit unless told otherwise, so the list holds one index or
        // none.
        const QModelIndexList named = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                           Qt::DisplayRole, "saldos-iniciales.txt");
        ASSERT_EQ(named.size(), 1);
        // Column 3 of QFileSystemModel is the date of the last change.
        EXPECT_EQ(named[0].siblingAtColumn(3).data().toString(), spanish);
        // Delivers layout and resize events that are still queued, so that the widths below are
        // the final ones.
        QApplication::sendPostedEvents();
        const QHeaderView* header = static_cast<QTreeView*>(view)->header();
        for (int column = 0; column < header->count(); ++column)
            EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << column;
        // Together with the check of each column, this means that nothing is cut short and no
        // sideways scrolling is needed.
        EXPECT_LE(header->length(), view->viewport()->width());
        picture(chooser, "file-chooser");
        chooser.reject();
    };
    const Answer imports = [&](QWidget& window) {
        // held() is evaluated before the click, so these are the locks from before the chooser
        // opened.
        click(window, "?LookupFile", {lists(work, work.held(), 5, shows)});
        cancels()(window);
    };
    answering({imports}, [&] { winimpecs(nullptr, desktop.ctx); });
}

TEST(WorkFolder, AFileThatItWillNotWriteIsRefusedAsAnyOtherRefusalIs) {
    const WorkFolder work;
    Desktop desktop{work};
    // A refusal is a box that only has to be accepted: it offers no button to end the program.
    const Answer refused = [](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "Revise");
        EXPECT_FALSE(find_button(box, "Terminar el programa"));
        click(box, "Aceptar");
    };

    // A PDF aimed at the database, from the preview of a listing.
    desktop.ctx.ano_a = "2025";
    desktop.ctx.mes_m = "05";
    desktop.ctx.f_d = 2025y / 5 / 31;
    const Answer to_the_database = [&](QWidget& dialog) {
        select(dialog, "Disco");
        dialog.findChild<QLineEdit*>("Archivo")->setText(qt(work.database.string()));
        click(dialog, "Aceptar");
    };
    // The preview outlives the refused print, so it still has to be closed.
    const Answer prints = [&](QWidget& preview) {
        click(preview, "Imprimir", {refused});
        click(preview, "Cerrar");
    };
    answering({[&](QWidget& reports) {
                  click(reports, "Normal", {to_the_database, prints});
              }},
              [&] { winconsolrpt(nullptr, desktop.ctx); });

    // More rows than a spreadsheet holds, as the preview's export reports them.
    const listing::ExportTable rows{
        .base_name = "saldos", .row_count = 1 << 20, .row = [](std::size_t) { return std::vector<listing::Cell>{}; }};
    const Answer as_spreadsheet = [](QWidget& dialog) {
        select(dialog, "EXCEL - hoja de cálculo");
        click(dialog, "Aceptar");
    };
    // A Failure that leaves winexpexcel is shown through the context, and the second answer,
    // `refused`, closes that box.
    answering({as_spreadsheet, refused}, [&] {
        try {
            winexpexcel(nullptr, desktop.ctx, rows);
        } catch (const Failure& failure) {
            desktop.ctx.report(failure);
        }
    });
    // The refusal must not leave a started spreadsheet behind.
    EXPECT_FALSE(exists(work.folder.folder() / "saldos.xlsx"));
}

TEST(WorkFolder, NothingButSqliteOpensTheFilesOfTheDatabaseWhateverTheNameTheUserGives) {
    const WorkFolder work;
    Desktop desktop{work};
    const Locks locks = work.held();
    const std::filesystem::path& folder = work.folder.folder();
    std::filesystem::create_symlink(work.database, folder / "enlace.db");
    // A hard link has the database's inode but no link to resolve, so comparing paths cannot
    // recognise it, as it could the symbolic link above.
    std::filesystem::create_hard_link(work.database, folder / "otro-nombre.db");
    const listing::ExportTable table{.base_name = "saldos"};
    const listing::Document document;
    const auto size = file_size(work.database);

    for (const char* name : {"vorta.db", "vorta.db-wal", "vorta.db-shm", "enlace.db", "otro-nombre.db"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = folder / name;
        RunLog log{file};
        log.reiniciar_rru();  // as the desktop does before each concept, the posting and the import
        // Neither this call nor the restart may throw: the refusal is expected from flush() alone.
        log("fila");
        EXPECT_THROW(log.flush(), FileError) << "the run log";
        EXPECT_THROW(lombo::Settings{file}, FileError) << "the settings";
        EXPECT_THROW(OutputFile{file}, FileError) << "a listing";
        const Device disco{"Disco", file.string()};
        EXPECT_THROW(print(desktop.ctx, listing::Pages{document, disco}, disco, "Saldos"), FileError) << "a PDF";
        for (const auto& format : reports::export_formats)
            EXPECT_THROW(format.write(table, file), FileError) << format.name;
        // Reading needs refusing as much as writing does, since closing the file after a read
        // would already drop SQLite's locks. They are compared after each reader.
        EXPECT_THROW(balances::read_import_file(file), FileError);
        EXPECT_EQ(work.held(), locks) << "after reading it as the balances to import";
        // A logo that is refused gives an empty bitmap instead of an exception.
        EXPECT_TRUE(read_bitmap(file).dib.empty());
        EXPECT_EQ(work.held(), locks) << "after reading it as a logo";
    }
    EXPECT_EQ(file_size(work.database), size);
    EXPECT_THAT(desktop.db->texts("PRAGMA integrity_check"), ElementsAre("ok"));
}

TEST(WorkFolder, NoWriterFollowsALinkPlantedAtTheNameOfItsFileOrOfItsDraft) {
    const WorkFolder work;
    Desktop desktop{work};
    const Planted planted;
    const std::filesystem::path base = planted.work.folder() / "saldos";
    const listing::ExportTable table{.base_name = "saldos"};
    const listing::Document document;
    struct Writer {
        std::string what;
        std::vector<std::string> endings;  ///< Of the files that it writes.
        std::function<void()> write;
    };
    // The callbacks run after the loop below has ended. Each refers to its element of
    // `export_formats` and to locals of this test, all of which still exist then.
    std::vector<Writer> writers;
    for (const auto& format : reports::export_formats)
        writers.push_back({std::string{format.name}, {std::string{format.extension}}, [&] {
                               format.write(table, base.string() + std::string{format.extension});
                           }});
    // The metafile's device takes the path without an ending, and its writer makes saldos001.wmf
    // and saldos.wsy from it.
    const Device disco{"Disco", base.string() + ".pdf"}, metafile{"MetaFile", base.string()};
    writers.push_back({"PDF", {".pdf"}, [&] { print(desktop.ctx, listing::Pages{document, disco}, disco, "Saldos"); }});
    writers.push_back(
        {"MetaFile", {"001.wmf", ".wsy"}, [&] { listing::exportar_metafile(desktop.ctx, document, metafile); }});

    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        // Written anew for each writer, so that one failure does not spoil the checks of the next.
        std::ofstream{planted.target} << "ajeno";
        // For the PDF and process 4711 the links are saldos.pdf, saldos.pdf.4711.tmp and
        // saldos.pdf.parcial, all leading to the target.
        for (const std::string& ending : writer.endings)
            for (const std::string& draft : {std::string{}, fmt::format(".{}.tmp", getpid()), std::string{".parcial"}})
                planted.link("saldos" + ending + draft);
        writer.write();
        EXPECT_EQ(read_file(planted.target), "ajeno");
        for (const std::string& ending : writer.endings) {
            const std::filesystem::path file = base.string() + ending;
            // symlink_status() does not follow links, so a link left in place fails here even
            // though its target is a regular file.
            EXPECT_TRUE(is_regular_file(std::filesystem::symlink_status(file))) << file;
            EXPECT_GT(file_size(file), 0) << file;
            const std::filesystem::path draft = fmt::format("{}.{}.tmp", file.string(), getpid());
            EXPECT_FALSE(exists(std::filesystem::symlink_status(draft))) << draft;
            // Clears the names for the next writer. Removing a name that does not exist is no
            // error.
            std::filesystem::remove(file);
            std::filesystem::remove(file.string() + ".parcial");
        }
    }
}

}  // namespace
}  // namespace vorta::desktop
