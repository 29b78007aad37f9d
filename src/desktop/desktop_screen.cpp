#include "desktop/desktop_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "desktop/printing/device_dialog.h"
#include "desktop/printing/painting.h"
#include "desktop/printing/preview_window.h"
#include "desktop/question.h"
#include "desktop/vacation/simple_parameters_window.h"

namespace vorta::desktop {
namespace {

constexpr Procedure any_task{
    .title = "Procesando",
    .help =
        "El proceso está en marcha. **Cancelar** lo detiene y deshace lo que lleva del paso en curso. **Escape** "
        "pregunta antes de detenerlo, y mientras tanto el proceso sigue.",
    .security = false};

QMessageBox::Icon qt_icon(Icon icon) {
    switch (icon) {
        case Icon::information: return QMessageBox::Information;
        case Icon::question: return QMessageBox::Question;
        case Icon::exclamation: return QMessageBox::Warning;
        case Icon::stop: return QMessageBox::Critical;
        case Icon::none: break;
    }
    return QMessageBox::NoIcon;
}

/// Its text is never taken for markup: it may quote what a table holds.
struct MessageBox : QMessageBox {
    MessageBox(const std::string& text, const std::string& caption, vorta::Icon icon, StandardButtons buttons)
        : QMessageBox{qt_icon(icon), qt(caption), qt(text), buttons, front_window()} {
        setTextFormat(Qt::PlainText);
    }
};

/// Long enough for the opener to find that no program takes a file. Without a desktop session to hand the file to,
/// the opener runs the program itself and ends with it, so an opener still running by then has started one.
constexpr int opener_verdict_ms = 2000;

}  // namespace

bool open_with_desktop(const std::filesystem::path& file) {
    // Qt would only report that the opener started, and the opener's own failure would reach the error output alone.
    auto opener = std::make_unique<QProcess>(QCoreApplication::instance());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start("xdg-open", {QFileInfo{file}.absoluteFilePath()});
    if (!opener->waitForStarted()) return false;
    if (!opener->waitForFinished(opener_verdict_ms) && opener->state() == QProcess::Running) {
        QObject::connect(opener.get(), &QProcess::finished, opener.get(), &QObject::deleteLater);
        opener.release();  // to the application, until the program ends
        return true;
    }
    return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

DesktopScreen::DesktopScreen(Context& ctx) : shell{open_with_desktop}, ctx_{ctx} {
    ctx.screen = this;
    // A wait for another program shows in the progress window, whose Cancelar stops it.
    ctx.db.be_patient({.limit = wait_limit(ctx.settings), .told = [this](const sql::Waiting& waiting) {
                           if (waiting.over) {
                               end_progress();
                               return true;
                           }
                           const auto percent = static_cast<int>(waiting.waited * 100 / waiting.limit);
                           return progress(waiting.whom(), waiting.how_long(), percent);
                       }});
}

DesktopScreen::~DesktopScreen() {
    ctx_.screen = nullptr;
    try {
        ctx_.db.be_patient({.limit = ctx_.db.patience().limit});
    } catch (const sql::Error&) {
        // A connection that is gone has nobody left to tell.
    }
}

void DesktopScreen::message(const std::string& text, const std::string& caption, Icon icon) {
    MessageBox{text, caption, icon, QMessageBox::Ok}.exec();
}

bool DesktopScreen::confirm(const std::string& text, const std::string& caption) {
    return Question{qt(text), qt(caption), QMessageBox::Ok | QMessageBox::No, front_window()}.exec() == QMessageBox::Ok;
}

bool DesktopScreen::ask(const std::string& question, const std::string& caption) {
    return Question{qt(question), qt(caption), QMessageBox::Yes | QMessageBox::No, front_window()}.exec() ==
           QMessageBox::Yes;
}

void DesktopScreen::halt(const std::string& text, const std::string& statement) {
    if (!statement.empty()) QApplication::clipboard()->setText(qt(statement));
    MessageBox box{text, "Error", Icon::stop, QMessageBox::NoButton};
    if (!statement.empty()) box.setInformativeText("La sentencia quedó en el portapapeles.");
    QPushButton* go_on = box.addButton("Continuar", QMessageBox::AcceptRole);
    const QPushButton* end = box.addButton("Terminar el programa", QMessageBox::DestructiveRole);
    box.setDefaultButton(go_on);
    box.setEscapeButton(go_on);
    box.exec();
    if (box.clickedButton() != end) return;
    // No transaction is open under a dialog, so only the run log has anything left to write.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

std::optional<Device> DesktopScreen::o_getdev(const Device& proposal) { return ask_device(front_window(), proposal); }

void DesktopScreen::vista_previa(const listing::Document& document, const Device& device) {
    show_preview(front_window(), ctx_, document, device);
}

listing::Bitmap DesktopScreen::read_image(const std::string& file) { return read_bitmap(file); }

void DesktopScreen::abrir_archivo(const std::filesystem::path& file) {
    const QFileInfo found{file};
    const std::string_view error = !QFileInfo::exists(found.absolutePath()) ? "No se encuentra la carpeta"
                                   : !found.exists()                        ? "No se encuentra el archivo"
                                   : !found.isReadable() ? "El archivo está en uso o no se puede leer"
                                   : !shell(file)        ? "No hay ningún programa asociado a este tipo de archivo"
                                                         : "";
    if (!error.empty()) message(concat(error, '\n', file.string()), "", Icon::none);
}

bool DesktopScreen::progress(const std::string& title, const std::string& detail, int percent) {
    if (!progress_)
        progress_ = std::make_unique<ProgressWindow>(ctx_, progress_of ? *progress_of : any_task, front_window());
    if (on_progress) on_progress(percent);
    return progress_->advance(title, detail, percent);
}

void DesktopScreen::end_progress() { progress_.reset(); }

std::optional<vacation::simple::Answers> DesktopScreen::ask_vacation_parameters(
    vacation::simple::Asker asker, const vacation::simple::Answers& proposal) {
    return desktop::ask_vacation_parameters(front_window(), ctx_, asker, proposal);
}

QWidget* front_window() {
    QWidget* front = QApplication::activeModalWidget();
    // A help sheet deletes itself when it is closed, and would take its children along.
    return front && front->testAttribute(Qt::WA_DeleteOnClose) ? front->parentWidget() : front;
}

}  // namespace vorta::desktop
