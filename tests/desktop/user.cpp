/*
 * Plays the user for the desktop tests: an action runs in the ordinary way while a timer answers
 * the dialogs that it opens. Everything that clicks, types, selects or presses goes through
 * `answering`, so answers can nest to any depth. The functions that return an Answer only build a
 * closure, which acts when its dialog appears. Trouble is reported as a test failure and not
 * thrown, so a test goes on after it. The Qt application that all this needs is set up once,
 * before the first test.
 */
#include "desktop/user.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "desktop/application.h"

namespace vorta::desktop {
namespace {

class OffscreenApplication : public testing::Environment {
    void SetUp() override {
        // Qt chooses its platform when the application is constructed, so this has to come first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // That platform warns of every window-manager request that it cannot serve.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (!text.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        application_.emplace(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

    // Qt refers to argc and argv for as long as the application lives, so they are members and not
    // locals of SetUp.
    int argc_ = 1;
    char name_[6] = "vorta";
    char* argv_[2] = {name_, nullptr};
    std::optional<Application> application_;
};

// Registration happens during static initialisation, but SetUp runs only when the tests start. The
// framework owns the object and deletes it.
const auto* const environment = testing::AddGlobalTestEnvironment(new OffscreenApplication);

QWidget* dialog_in_front() {
    // A pop-up menu can open over a modal dialog, so it is looked for first.
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

std::string described(QWidget& dialog) {
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    return (dialog.windowTitle() + (box ? ": " + box->text() : "")).toStdString();
}

void choose_item(QMenu& menu, const QString& item) {
    for (QAction* action : menu.actions()) {
        // An ampersand in a caption marks the mnemonic, so "&Abrir" is compared as "Abrir".
        if (action->text().remove('&') != item) continue;
        menu.setActiveAction(action);
        return QTest::keyClick(&menu, Qt::Key_Return);
    }
    ADD_FAILURE() << "No item " << item.toStdString();
}

}  // namespace

Office::Office(sql::Engine engine) : Company{engine} {
    // Files are recorded instead of opened, and each counts as opened successfully.
    screen.shell = [this](const std::filesystem::path& file) {
        opened.push_back(file);
        return true;
    };
}

// Answers are used up in order, one for each new dialog. A dialog beyond the last answer fails the
// test and is closed, so that the action can still return.
void answering(const Answers& answers, const std::function<void()>& action) {
    const QWidget* const before = dialog_in_front();
    auto next = answers.begin();
    const auto answer = [&] {
        // The answer may destroy the dialog; the guarded pointer then turns null and the line that
        // closes it is skipped.
        const QPointer dialog = dialog_in_front();
        if (!dialog || dialog == before || !dialog->isVisible() || dynamic_cast<ProgressWindow*>(dialog.data())) return;
        // When the action closes the window that was in front, one of its parents comes forward
        // again. That is no new dialog and must not use up an answer.
        for (const QWidget* below = before; below; below = below->parentWidget())
            if (below == dialog) return;
        if (next == answers.end())
            ADD_FAILURE() << "Unexpected dialog " << described(*dialog);
        else
            (*next++)(*dialog);
        // A dialog still open would keep its caller waiting, so one that refuses to close is
        // hidden.
        if (dialog && dialog->isVisible() && !dialog->close()) dialog->hide();
    };
    // A timer does not fire again while it is being served, so the dialogs of a nested call are that call's alone.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, answer);
    timer.start(1);
    action();
    timer.stop();
    answer();  // A dialog that nobody waits for, such as a help sheet.
    // With three answers and two dialogs the difference is 1, and the test fails.
    EXPECT_EQ(answers.end() - next, 0) << "dialogs did not appear";
}

Answer reads(const std::string& text, const QString& button) {
    return [=](QWidget& dialog) {
        EXPECT_THAT(described(dialog), HasSubstr(text));
        click(dialog, button);
    };
}

Answer enters(const std::string& text) {
    return [=](QWidget& dialog) {
        EXPECT_THAT(described(dialog), HasSubstr(text));
        press(dialog, Qt::Key_Return);
    };
}

Answer presses(const QString& button, Answers answers) {
    return [=](QWidget& dialog) {
        // The further answers serve only a button; choosing a menu item does not use them.
        if (auto* menu = qobject_cast<QMenu*>(&dialog)) return choose_item(*menu, button);
        click(dialog, button, answers);
    };
}

Answer picks(const QString& words) {
    return [=](QWidget& dialog) {
        auto* search = dialog.findChild<QLineEdit*>();
        ASSERT_TRUE(search) << described(dialog);
        search->setText(words);
        click(dialog, "Seleccionar");
    };
}

Answer cancels() {
    return [](QWidget& dialog) { press(dialog, Qt::Key_Escape); };
}

// Hidden buttons are passed over, so null can also mean that the button exists but does not show.
QAbstractButton* find_button(QWidget& window, const QString& name) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && (button->text().remove('&') == name || button->objectName() == name)) return button;
    return nullptr;
}

void click(QWidget& window, const QString& button, const Answers& answers) {
    QAbstractButton* found = find_button(window, button);
    // A failed assertion returns from this function, so a missing or disabled button is never
    // clicked.
    ASSERT_TRUE(found && found->isEnabled()) << "No " << button.toStdString() << " to click in " << described(window);
    answering(answers, [&] { found->click(); });
}

void type(QWidget& window, const QString& key, const QString& text, const Answers& answers) {
    auto* control = window.findChild<QWidget*>(key);
    ASSERT_TRUE(control && control->isVisible() && control->isEnabled()) << "Cannot type in " << key.toStdString();
    answering(answers, [&] {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Delete);
        // An event that carries only the character, with no key of its own, can enter accented
        // letters too.
        for (const QChar letter : text) QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, letter, {});
        // Leaving the field lets the window check or complete the entry, and any dialog from that
        // is still answered here.
        QTest::keyClick(control, Qt::Key_Tab);
    });
}

QString text_of(QWidget& window, const QString& key) {
    const auto* control = window.findChild<QWidget*>(key);
    // A missing control yields a text that fails the caller's comparison and names the key.
    return control ? control->property("text").toString() : "no control " + key;
}

void select(QWidget& window, const QString& item, const Answers& answers) {
    // The first visible list that holds the item is used; findText gives -1 for a list without it.
    for (QComboBox* list : window.findChildren<QComboBox*>())
        if (const int at = list->findText(item); at >= 0 && list->isVisible())
            return answering(answers, [&] { list->setCurrentIndex(at); });
    ADD_FAILURE() << "No list has " << item.toStdString();
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers, const Answers& answers) {
    // A mnemonic is served only in the window in front, and presses its button a moment later, so that it shows.
    const bool mnemonic = modifiers == Qt::AltModifier && key >= Qt::Key_A && key <= Qt::Key_Z;
    if (mnemonic) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    answering(answers, [&] {
        // Keys go to the widget that has the focus, and to the window itself when none has.
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
        // The wait is part of the action, so dialogs that the delayed press opens still find their
        // answers.
        if (mnemonic) QTest::qWait(200);
    });
}

void picture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("VORTA_PICTURES");
    if (folder.isEmpty()) return;
    // Layout changes still in the queue are applied first, so the picture shows the controls in
    // place.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(window.grab().save(folder + '/' + name + ".png"));
}

}  // namespace vorta::desktop
