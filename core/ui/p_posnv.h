#pragma once

#include "core/language.h"
#include "core/mainwindowdata.h"
#include "core/posnv.h"
#include "core/prompts.h"

#include <QDate>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTimer;
class QToolButton;
namespace Ui { class Tf_posnv; }

namespace pos {
class ScrollingText;
class TouchKeyboard;
class TerminalGrid;
struct MainWindowScreens;
} // namespace pos

// The main window: the terminal list, the launchers of the sale screens and
// of the settings, control and exchange screens, the day close, the
// languages, and the way out. Frameless and maximised; closing it ends the
// program. It owns no ticket data: the sale screens work on the data
// module's datasets, which the launchers prepare and tidy.
class Tf_posnv : public QMainWindow
{
    Q_OBJECT
public:
    Tf_posnv(pos::MainWindowData &data, pos::Prompts &prompts, pos::MainWindowScreens &screens,
             QWidget *parent = nullptr);
    ~Tf_posnv() override;

    // Today's date for the daily copy (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The exit question, a warning with OK and Cancel; true for OK.
    std::function<bool(const QString &text)> confirmExit;

    // Shows the window maximised over the whole screen (frameless, so the
    // geometry is set as well: without a window manager nothing else would).
    void showOnScreen();

    // --- handlers ------------------------------------------------------
    void FormCreate();
    void FormShow();
    void btnbarClick();
    void btncashClick();
    void btnrestClick();
    void AdvGlassButton3Click(); // settings
    void AdvGlassButton5Click(); // invoice control
    void AdvGlassButton2Click(); // day close
    void AdvGlassButton4Click(); // exit with the question
    void AdvGlassButton8Click(); // change user
    void AdvGlassButton9Click(); // full refresh
    void ExternalCompanies1Click();
    void PosList1Click();
    void ImportExportToFiles1Click();
    void Ftp1Click();
    void DatabaseMaintenance1Click();
    void exit1Click();
    void RzFieldStatus1Click(); // minimise
    void DBCtrlGrid1Click(int row);
    void StockRefres1Click();
    void English1Click() { chooseLanguage(pos::language::Language::English); }
    void Arabic1Click() { chooseLanguage(pos::language::Language::Arabic); }
    void Frensh1Click() { chooseLanguage(pos::language::Language::French); }
    void Portuguese1Click() { chooseLanguage(pos::language::Language::Portuguese); }

    // Shows the touch keyboard (the data module's Ctrl+K).
    void showTouchKeyboard();
    pos::TouchKeyboard *touchKeyboard() const { return m_keyboard; }

    // The current state of the visible parts, for the program's checks.
    pos::posnv::SaleButtons saleButtons() const;
    Ui::Tf_posnv *form() const { return ui.get(); }
    pos::TerminalGrid *terminalGrid() const;
    QString statusText() const;
    // Refreshes the settings displays (terminal name, printer).
    void refreshSettingsDisplay();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setUpLook();
    void setUpStatusBar();
    void connectHandlers();
    void retranslate();
    void chooseLanguage(pos::language::Language language);
    void applyLanguageDirection();
    bool needsTerminal();
    // Runs a screen of another part; says so when this build has none.
    bool openScreen(const std::function<void(QWidget *)> &open);
    void tickClock();

    std::unique_ptr<Ui::Tf_posnv> ui;
    pos::MainWindowData &m_data;
    pos::Prompts &m_prompts;
    pos::MainWindowScreens &m_screens;
    QMenu *PopupMenu1 = nullptr;
    pos::ScrollingText *m_scrollText = nullptr;
    QToolButton *RzFieldStatus1 = nullptr; // "Minimize"
    QLabel *m_version = nullptr;
    QLabel *m_clock = nullptr;
    QTimer *m_clockTimer = nullptr;
    pos::TouchKeyboard *m_keyboard = nullptr;
    bool m_shownOnce = false;
};
