/*
 * Runs the main window against an in-memory data module, scripted prompts and replaceable screen
 * callbacks. The fixture points the program folder, the working directory and POS_DRIVE_C at
 * temporary folders and seeds settings per terminal path; show() then builds a window over them.
 * Tests call the window's handlers or click its panels, and read the outcome from the form's
 * widgets, the prompt messages, the data log and files. What the window should find at start-up
 * has to be in place before show(). The folders, the language and the environment are
 * process-wide, so TearDown puts them back.
 */
#include "core/language.h"
#include "core/paths.h"
#include "core/ui/mainscreens.h"
#include "core/ui/pictureframe.h"
#include "core/ui/p_posnv.h"
#include "core/ui/terminalgrid.h"
#include "core/ui/touchkeyboard.h"
#include "support/scriptedprompts.h"
#include "ui_p_posnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pos;

namespace {

// The data module as the window sees it: a settings row per terminal path
// and a list of terminals.
class FakeData : public MainWindowData
{
public:
    // The tests address terminals by row: Bar is 0, Terrace is 1, and one added before the window
    // is shown becomes row 2. The Ip column holds the path that is passed to chooseTerminal().
    FakeData()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Iid"), QStringLiteral("Name"), QStringLiteral("Ip")});
        addTerminal(QStringLiteral("Bar"), QStringLiteral("/data/bar.gdb"));
        addTerminal(QStringLiteral("Terrace"), QStringLiteral("server:/data/terrace.gdb"));
    }
    void addTerminal(const QString &name, const QString &ip)
    {
        // The Iid counts from one, so the third terminal gets "3" while its row is 2. The model
        // takes ownership of the items.
        model.appendRow({new QStandardItem(QString::number(model.rowCount() + 1)), new QStandardItem(name),
                         new QStandardItem(ip)});
    }

    // An empty path is the one sign of no connection; there is no separate flag to keep in step.
    bool isPosConnected() const override { return !connectedPath.isEmpty(); }
    void disconnectPos() override
    {
        log << QStringLiteral("disconnect");
        connectedPath.clear();
    }
    void chooseTerminal(const QString &path) override
    {
        // The old connection is dropped before the new one is tried. For a path with "unreachable"
        // the throw comes before connectedPath is set, so a failed choice ends disconnected and
        // not on the previous terminal.
        disconnectPos();
        log << QStringLiteral("connect ") + path;
        if (path.contains(QLatin1String("unreachable")))
            throw std::runtime_error("unable to complete network request");
        connectedPath = path;
    }
    QString config(const QString &column) const override
    {
        // An unknown path or column, or no connection at all, gives an empty string. value() adds
        // no entry, which also lets the method stay const.
        return configs.value(connectedPath).value(column);
    }
    void reopenConfigs() override { log << QStringLiteral("reopen CONFIGS"); }
    bool loggedInHasRight(const UserRight &right) const override
    {
        // The decision is left to UserRights::granted(), so its reading of the text is what gets
        // tested. A column missing from loggedIn arrives as an empty string, not as nullopt.
        return UserRights::granted(right, std::optional<QString>(loggedIn.value(QString::fromLatin1(right.column))));
    }
    QString loggedInValue(const QString &column) const override { return loggedIn.value(column); }
    bool changeUser(const QString &) override { return true; }
    PrivateUsersOpener privateUsers() override
    {
        // The rows are copied when the opener is called, not when it is handed out, so users added
        // in between are still seen. The closure keeps a pointer to this object, which must
        // outlive it.
        return [this]() -> std::unique_ptr<UsersTable> {
            log << QStringLiteral("open private users");
            return std::make_unique<Users>(users);
        };
    }
    QAbstractItemModel *terminals() override { return &model; }
    void openTerminals() override { log << QStringLiteral("open terminals"); }
    void closeTerminals() override { log << QStringLiteral("close terminals"); }
    launchers::Datasets launcherDatasets() override { return {}; }
    // Returned by reference, so a caller can change the number as well as read it.
    int &currentContact() override { return contact; }

    class Users : public UsersTable
    {
    public:
        explicit Users(QHash<QString, QHash<QString, QString>> rows) : m_rows(std::move(rows)) {}
        bool locatePassword(const QString &pass) override
        {
            // The password is the key of the row and must match exactly. A miss leaves the row
            // found earlier as the current one.
            if (!m_rows.contains(pass))
                return false;
            m_current = pass;
            return true;
        }
        QString currentPassword() const override { return m_current; }
        std::optional<QString> currentValue(const QString &column) const override
        {
            const auto row = m_rows.value(m_current);
            // Tells a column that is absent from one that is empty. Before any password was
            // located the row itself is empty, so the answer is nullopt here too.
            if (!row.contains(column))
                return std::nullopt;
            return row.value(column);
        }

    private:
        QHash<QString, QHash<QString, QString>> m_rows;
        QString m_current;
    };

    QStandardItemModel model;
    QString connectedPath;
    QHash<QString, QHash<QString, QString>> configs;
    QHash<QString, QString> loggedIn;
    QHash<QString, QHash<QString, QString>> users;
    // Calls in the order they came; choosing a terminal adds "disconnect" and then "connect " with
    // the path.
    QStringList log;
    int contact = 3;
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(work.isValid());
        paths::setProgramFolder(program.path());
        language::setTranslationFolder(QStringLiteral(POS_QM_DIR));
        saved = QDir::currentPath();
        QDir::setCurrent(work.path());
        // The drive folder and the working directory are the same temporary folder, so the daily
        // copy made on showing is both read from and written to a place that goes away with the
        // fixture.
        qputenv("POS_DRIVE_C", work.path().toLocal8Bit());
        // Start-up left the first terminal connected.
        data.connectedPath = QStringLiteral("/data/start.gdb");
        // The two terminals hold opposite values for POSBAR and POSTOUCH, so a window that took
        // its sale buttons afresh from the chosen terminal would be noticed. "True" and "yes" are
        // mixed on purpose of the check: both have to read as set.
        data.configs[QStringLiteral("/data/start.gdb")] = {
            {"POSBAR", "True"}, {"POSTOUSH", "yes"}, {"POSTOUCH", "False"}, {"CASHNAME", "Start"}};
        data.configs[QStringLiteral("/data/bar.gdb")] = {
            {"POSBAR", "False"}, {"POSTOUSH", "False"}, {"POSTOUCH", "True"}, {"CASHNAME", "Bar till"}, {"MYPRN", "ON"}};
        // The two users differ only in the spelling of the right, "True" against "TRUE", which the
        // password check must tell apart.
        data.users[QStringLiteral("1234")] = {{"posconfigs", "True"}};
        data.users[QStringLiteral("99")] = {{"posconfigs", "TRUE"}};
    }
    void TearDown() override
    {
        // The window goes first, while the language and folders it was opened under still hold.
        // The rest would otherwise leak into the next test in the same process.
        window.reset();
        language::apply(language::Language::English);
        paths::setProgramFolder(QString());
        QDir::setCurrent(saved);
        qunsetenv("POS_DRIVE_C");
    }
    Tf_posnv &show()
    {
        // A second call builds the new window before the old one is deleted by the assignment, and
        // references from the first call are dead afterwards. Tests that need the old window gone
        // beforehand reset it themselves.
        window = std::make_unique<Tf_posnv>(data, prompts, screens);
        // Set before show(), so work done on showing sees 15 March 2026 whatever the day of the
        // run.
        window->today = [] { return QDate(2026, 3, 15); };
        window->show();
        return *window;
    }

    QTemporaryDir program;
    QTemporaryDir work;
    QString saved;
    FakeData data;
    test::ScriptedPrompts prompts;
    MainWindowScreens screens;
    // Declared last and therefore destroyed first, before the data, prompts and screens it was
    // built on.
    std::unique_ptr<Tf_posnv> window;
};

TEST_F(MainWindow, SaleButtonsComeFromTheStartTerminalAndKeepTheirStateAfterAChoice)
{
    Tf_posnv &w = show();
    EXPECT_TRUE(w.saleButtons().bar);
    EXPECT_TRUE(w.saleButtons().cash);
    EXPECT_FALSE(w.saleButtons().rest);
    EXPECT_FALSE(data.isPosConnected()) << "showing the window disconnects the terminal";
    EXPECT_TRUE(w.form()->RzDBLabel2->text().isEmpty());

    // Row 0 is bar.gdb. The labels take over its CASHNAME and MYPRN, while the sale buttons keep
    // what the start terminal gave them, although bar.gdb has POSBAR "False" and POSTOUCH "True".
    w.DBCtrlGrid1Click(0);
    EXPECT_EQ(data.connectedPath, QStringLiteral("/data/bar.gdb"));
    EXPECT_TRUE(w.saleButtons().bar);
    EXPECT_FALSE(w.saleButtons().rest);
    EXPECT_EQ(w.form()->RzDBLabel2->text(), QStringLiteral("Bar till"));
    EXPECT_EQ(w.form()->DBText1->text(), QStringLiteral("ON"));
}

TEST_F(MainWindow, IsFramelessAndShowsTheTerminalListAsPanels)
{
    Tf_posnv &w = show();
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("-"));
    TerminalGrid *grid = w.terminalGrid();
    // The number of panels is fixed; with two terminals the third panel has no row and answers -1.
    EXPECT_EQ(grid->panelCount(), 12);
    EXPECT_EQ(grid->panel(0)->name(), QStringLiteral("Bar"));
    EXPECT_EQ(grid->panel(1)->path(), QStringLiteral("server:/data/terrace.gdb"));
    EXPECT_EQ(grid->rowAt(2), -1);
    // A click on a panel chooses its terminal.
    QTest::mouseClick(grid->panel(1), Qt::LeftButton);
    EXPECT_EQ(data.connectedPath, QStringLiteral("server:/data/terrace.gdb"));
    // More terminals than panels scroll by a line of four.
    for (int i = 0; i < 12; ++i)
        data.addTerminal(QStringLiteral("T%1").arg(i), QStringLiteral("/t%1.gdb").arg(i));
    // There are now 14 rows, 0 to 13. Row 13 lies in the fourth line of four, and twelve panels
    // show three lines, so the first visible row becomes 4. Rows 0 and 1 are Bar and Terrace and
    // T0 is row 2, which makes row 4 T2.
    grid->scrollToRow(13);
    EXPECT_EQ(grid->firstRow(), 4);
    EXPECT_EQ(grid->panel(0)->name(), QStringLiteral("T2"));
}

TEST_F(MainWindow, GuardedButtonsAnswerSelectPosFirstUntilATerminalIsChosen)
{
    int settingsShown = 0;
    screens.settings = [&](QWidget *) { ++settingsShown; };
    screens.control = [&](QWidget *) { FAIL() << "refused by the prompt"; };
    screens.dayClose = [&](QWidget *) {};
    Tf_posnv &w = show();
    // Showing the window has disconnected the start terminal, so these three stop at the message
    // before any password is asked for.
    w.AdvGlassButton3Click();
    w.AdvGlassButton5Click();
    w.AdvGlassButton2Click();
    EXPECT_EQ(prompts.messages(), QStringList(3, QStringLiteral("Select Pos First !!!")));
    EXPECT_EQ(prompts.passwordPrompts(), 0);

    w.DBCtrlGrid1Click(0);
    // The answers are used in order: "1234" opens the settings, "99" meets the control screen's
    // button and is turned down. The message count staying at 3 shows that the refusal is silent.
    prompts.password(QStringLiteral("1234")).password(QStringLiteral("99"));
    w.AdvGlassButton3Click();
    w.AdvGlassButton5Click(); // "TRUE" is not "True": refused without a word
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(prompts.passwordPrompts(), 2);
    EXPECT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(data.log.count(QStringLiteral("reopen CONFIGS")), 2);
}

TEST_F(MainWindow, AnUnreachableTerminalShowsTheErrorAndStaysDisconnected)
{
    data.addTerminal(QStringLiteral("Down"), QStringLiteral("unreachable:/x.gdb"));
    Tf_posnv &w = show();
    // Row 2 makes chooseTerminal() throw. The handler has to catch it and hand the text to the
    // prompts; an exception that got out would end the test here.
    w.DBCtrlGrid1Click(2);
    EXPECT_FALSE(data.isPosConnected());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QLatin1String("network")));
}

TEST_F(MainWindow, ExternalCompaniesNeedTheLoggedInRightReadAsYes)
{
    int shown = 0;
    screens.externalCompanies = [&](QWidget *) { ++shown; };
    Tf_posnv &w = show();
    EXPECT_FALSE(w.form()->ExternalCompanies1->isVisible());
    data.loggedIn[QStringLiteral("posconfigs")] = QStringLiteral("no");
    // The entry is hidden, so the handler is called directly; the right is tested there as well
    // and not just by the menu. "yes" is enough here, unlike at the password prompt, which wants
    // "True".
    w.ExternalCompanies1Click();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("You dont Have permission!!!")});
    data.loggedIn[QStringLiteral("posconfigs")] = QStringLiteral("yes");
    w.ExternalCompanies1Click();
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindow, ExitAsksFirstAndTheMenuEntryDoesNot)
{
    Tf_posnv &w = show();
    QStringList asked;
    bool answer = false;
    // Stands in for the question box. The answer is captured by reference, so the same function
    // refuses the first time and agrees the second.
    w.confirmExit = [&](const QString &text) {
        asked << text;
        return answer;
    };
    w.AdvGlassButton4Click();
    EXPECT_TRUE(w.isVisible());
    answer = true;
    w.AdvGlassButton4Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Are you sure To exit???")));
    EXPECT_TRUE(data.log.contains(QStringLiteral("close terminals")));

    // This replaces the window, so w must not be used from here on. The new one has no confirmExit
    // from this test, and nothing more is added to asked.
    show();
    window->exit1Click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, ScreensOfLaterPartsSayTheyAreMissingInsteadOfPretending)
{
    Tf_posnv &w = show();
    // No callback has been set in screens, and the handler must answer with a message instead of
    // doing nothing.
    w.Ftp1Click();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("This function is not installed on this terminal.")});
}

TEST_F(MainWindow, PosJpegReplacesTheBackgroundAndABrokenOneIsIgnored)
{
    show();
    EXPECT_FALSE(window->form()->Image2->hasPicture());
    // A new window is needed for each state of the file: absent, unreadable, then a real 40 by 30
    // picture.
    window.reset();
    QFile broken(program.filePath(QStringLiteral("POS.jpeg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    show();
    EXPECT_FALSE(window->form()->Image2->hasPicture());
    window.reset();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(program.filePath(QStringLiteral("POS.jpeg")), "JPEG"));
    show();
    ASSERT_TRUE(window->form()->Image2->hasPicture());
    EXPECT_EQ(window->form()->Image2->picture().size(), QSize(40, 30));
}

TEST_F(MainWindow, ShowingMakesTheDailyCopy)
{
    // The file has to exist before show(), since the copy is made while the window is being shown.
    // The expected name is the whole file name with one letter added after the extension.
    QFile db(work.filePath(QStringLiteral("POSNORVANE.gdb")));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write("pages");
    db.close();
    show();
    EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("POSNORVANE.gdbU"))));
}

TEST_F(MainWindow, EachLanguageTranslatesTheOpenWindowAndArabicKeepsItLeftToRight)
{
    Tf_posnv &w = show();
    // Created before the first switch and given no direction of its own, so it shows what the
    // application-wide setting does to a window that is already open.
    QDialog other; // any other window follows the language's direction
    struct Case { void (Tf_posnv::*choose)(); const char *number; const char *utilities; Qt::LayoutDirection app; };
    // English comes last because it is the language at the start, so its row proves a real change
    // back. Portuguese follows Arabic and checks that the direction returns to left to right.
    const Case cases[] = {
        {&Tf_posnv::Frensh1Click, "3", "Utilitaires", Qt::LeftToRight},
        {&Tf_posnv::Arabic1Click, "2", "أدوات", Qt::RightToLeft},
        {&Tf_posnv::Portuguese1Click, "4", "Utilitários", Qt::LeftToRight},
        {&Tf_posnv::English1Click, "1", "Utilities", Qt::LeftToRight},
    };
    for (const Case &c : cases) {
        (w.*c.choose)();
        // Qt posts LanguageChange to the top-level windows instead of sending it. No event loop
        // runs here, so without this call the titles would still be in the old language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QFile f(program.filePath(QStringLiteral("lang.inf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().trimmed(), QByteArray(c.number));
        EXPECT_EQ(w.form()->Utilities1->title(), QString::fromUtf8(c.utilities));
        EXPECT_EQ(QApplication::layoutDirection(), c.app) << c.number;
        EXPECT_EQ(w.layoutDirection(), Qt::LeftToRight) << c.number;
        EXPECT_EQ(w.form()->DBCtrlGrid1->layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(other.layoutDirection(), c.app) << c.number;
    }
}

TEST_F(MainWindow, TheStoredLanguageIsAppliedWhenTheWindowShows)
{
    QFile f(program.filePath(QStringLiteral("lang.inf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The number is followed by a line end, which the reader has to tolerate. It must be written
    // before show(), as the language is picked up then.
    f.write("2\r\n");
    f.close();
    Tf_posnv &w = show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(language::current(), language::Language::Arabic);
    EXPECT_EQ(w.form()->Help1->title(), QStringLiteral("مساعدة"));
    EXPECT_EQ(w.layoutDirection(), Qt::LeftToRight);
    // The prompt text is checked too, so the translation covers messages as well as the form's own
    // captions.
    w.AdvGlassButton2Click();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("اختر نقطة البيع أولاً !!!")});
}

TEST_F(MainWindow, AnUnwritableLanguageFileKeepsTheLanguageAndSaysSo)
{
    Tf_posnv &w = show();
    // Moved only after the window is up. QFile does not create folders, so writing lang.inf fails;
    // the language must then stay English, and the message must name the file.
    paths::setProgramFolder(program.filePath(QStringLiteral("missing/folder")));
    w.Frensh1Click();
    EXPECT_EQ(language::current(), language::Language::English);
    EXPECT_EQ(w.form()->Utilities1->title(), QStringLiteral("Utilities"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains(QLatin1String("lang.inf")));
}

TEST_F(MainWindow, CtrlKKeyboardTypesIntoTheFocusedEditWithoutTakingTheFocus)
{
    Tf_posnv &w = show();
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    dialog.show();
    // The edit can hold the keyboard focus only in the active window, and the touch keyboard types
    // into whatever has the focus.
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    w.showTouchKeyboard();
    TouchKeyboard *kb = w.touchKeyboard();
    ASSERT_TRUE(kb->isVisible());
    // Buttons are found by their "key" property, not by their caption. A name that matches nothing
    // clicks nothing and shows up as a wrong text below.
    auto press = [kb](const char *key) {
        for (QPushButton *b : kb->findChildren<QPushButton *>())
            if (b->property("key").toString() == QLatin1String(key))
                b->click();
    };
    // Shift holds for one letter: "A", then "7", then "b" taken away by backspace, then a small
    // "c", giving "A7c".
    for (const char *key : {"shift", "a", "7", "b", "backspace", "c"})
        press(key);
    EXPECT_EQ(edit->text(), QStringLiteral("A7c"));
    EXPECT_TRUE(edit->hasFocus());
}

} // namespace
