/*
 * Builds the frameless main window and turns its buttons, menu entries and terminal grid into
 * calls on three objects it is given: m_data for connection, configuration and user, m_screens for
 * the functions that open other screens, m_prompts for messages. The constructor styles the form,
 * builds the status bar and connects the handlers; the first show runs FormShow, which disconnects
 * the terminal and fills the grid. A click in the grid chooses a terminal, and settings, control
 * and day close refuse to start without one. The way out is closeEvent, which accepts only a close
 * made by the program.
 */
#include "core/ui/p_posnv.h"

#include "core/paths.h"
#include "core/ui/mainscreens.h"
#include "core/ui/pictureframe.h"
#include "core/ui/scrollingtext.h"
#include "core/ui/terminalgrid.h"
#include "core/ui/touchkeyboard.h"
#include "ui_p_posnv.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <exception>

using pos::language::Language;

namespace {

// A button picture: a symbol drawn large in white.
QIcon glyphIcon(const QString &glyph, int size = 64)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Three quarters of the picture in whole numbers: a size of 64 gives a 48 pixel font, which
    // leaves room for the shadow.
    f.setPixelSize(size * 3 / 4);
    p.setFont(f);
    // The shadow goes first, 2 pixels right and 3 down in faint black, so that the white glyph
    // covers all but its edge.
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(QRect(2, 3, size, size), Qt::AlignCenter, glyph);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// The logo of the strip at the left.
QPixmap logoPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and to the left of the middle, so the disc looks lit from that corner.
    QRadialGradient g(size * 0.35, size * 0.3, size * 0.8);
    g.setColorAt(0, QColor(0xff, 0xe0, 0x82));
    g.setColorAt(1, QColor(0xf5, 0x8f, 0x00));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 200), size / 28.0));
    // A margin of 6% on each side keeps the outline inside the pixmap: at size 86 the disc starts
    // at about 5 pixels and is about 76 wide, with a pen of about 3.
    p.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(size / 2);
    p.setFont(f);
    p.setPen(QColor(0x1b, 0x2f, 0x45));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
    return pixmap;
}

// The rules find their widgets by object name and by the dynamic properties "tile" and "tone".
// Renaming a widget, or giving a button a tone that has no rule here, drops its colours without
// any error. A tone needs two rules, one for the normal and one for the pressed state.
const char *const kStyle = R"(
#f_posnv { background: #0e2035; }
#header { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #2c5d8f, stop:1 #1b3d61);
          border-bottom: 3px solid #f5a623; }
#title { color: white; font-weight: bold; }
#terminalCaption, #printerCaption { color: #c9dcf0; }
#RzDBLabel2, #DBText1 { color: #ffd54f; font-weight: bold; }
#logoStrip { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 #132a44, stop:1 #1b3a5c);
             border-right: 1px solid #2f5580; }
#printerStripCaption { color: #c9dcf0; }
#DBText2 { color: #ffd54f; font-weight: bold; }
#chooseCaption { color: white; font-weight: bold; }
#terminalName { color: #12263b; }
#terminalPath { color: #3d5670; }
QToolButton[tile="true"] {
    color: white; font-weight: bold;
    border: 1px solid rgba(0,0,0,90); border-radius: 12px; padding: 6px;
}
QToolButton[tile="true"]:pressed { padding-top: 9px; }
QToolButton[tone="sale"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #43b97f, stop:0.5 #2e9e66, stop:1 #1f7a4d); }
QToolButton[tone="sale"]:pressed { background: #1f7a4d; }
QToolButton[tone="tool"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #4f8fd0, stop:0.5 #3474b5, stop:1 #245a91); }
QToolButton[tone="tool"]:pressed { background: #245a91; }
QToolButton[tone="close"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #f0b44c, stop:0.5 #e09422, stop:1 #b97310); }
QToolButton[tone="close"]:pressed { background: #b97310; }
QToolButton[tone="exit"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #e0605a, stop:0.5 #c8423b, stop:1 #9c2b25); }
QToolButton[tone="exit"]:pressed { background: #9c2b25; }
QMenuBar { background: #173452; color: white; }
QMenuBar::item { padding: 8px 18px; background: transparent; }
QMenuBar::item:selected { background: #2c5d8f; }
QMenu { background: #fdfdfd; color: #12263b; border: 1px solid #2c5d8f; }
QMenu::item { padding: 10px 36px 10px 24px; }
QMenu::item:selected { background: #ffd54f; color: #12263b; }
QMenu::item:disabled { color: #9aa7b4; }
QMenu::separator { height: 1px; background: #c7d3df; margin: 4px 10px; }
QStatusBar { background: #173452; color: white; }
QStatusBar::item { border: none; }
#statusScroll { color: #e6eef7; }
#RzFieldStatus1 { color: white; background: #2c5d8f; border: 1px solid #4f8fd0; border-radius: 4px; padding: 4px 14px; }
#statusVersion { color: white; background: #c8423b; padding: 4px 10px; font-weight: bold; }
#statusClock { color: #ffd54f; padding: 4px 12px; font-weight: bold; }
)";

} // namespace

// The order matters: setUpStatusBar creates RzFieldStatus1 and m_scrollText, which connectHandlers
// and retranslate use without a check. The data, prompts and screens are kept as references, so
// they must outlive the window.
Tf_posnv::Tf_posnv(pos::MainWindowData &data, pos::Prompts &prompts, pos::MainWindowScreens &screens,
                   QWidget *parent)
    : QMainWindow(parent, Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::Tf_posnv>())
    , m_data(data)
    , m_prompts(prompts)
    , m_screens(screens)
{
    ui->setupUi(this);
    setUpLook();
    setUpStatusBar();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ui->StockRefres1);
    addAction(ui->StockRefres1); // F10 works anywhere in the window
    addAction(ui->ImportExportToFiles1);
    m_keyboard = new pos::TouchKeyboard(this);
    // A replaceable function, so the question can be answered without a message box. The box takes
    // its caption from windowTitle() when it is asked, not now.
    confirmExit = [this](const QString &text) {
        return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok;
    };
    connectHandlers();
    retranslate();
    applyLanguageDirection();
    FormCreate();
}

// Defined here because the unique_ptr needs the complete Ui::Tf_posnv to delete it, and the header
// only declares that class.
Tf_posnv::~Tf_posnv() = default;

void Tf_posnv::setUpLook()
{
    // The #f_posnv rule of the style sheet matches the window by this name.
    setObjectName(QStringLiteral("f_posnv"));
    setStyleSheet(QString::fromUtf8(kStyle));
    // Sizes follow the screen, so the same window works from 1024x768 up.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // A height of 768 gives 1.0, and 1080 gives about 1.41, so px(15) becomes 21. Lower screens
    // stay at 1.0 and anything above about 1229 stays at 1.6, which keeps the tiles from
    // outgrowing the window.
    const double scale = qBound(1.0, screen.height() / 768.0, 1.6);
    auto px = [scale](int v) { return int(v * scale); };

    QFont base = font();
    base.setPixelSize(px(15));
    setFont(base);
    ui->MainMenu1->setFont(base);
    QFont titleFont = base;
    titleFont.setPixelSize(px(30));
    titleFont.setBold(true);
    ui->title->setFont(titleFont);
    QFont big = base;
    big.setPixelSize(px(18));
    ui->RzDBLabel2->setFont(big);
    ui->DBText1->setFont(big);
    ui->chooseCaption->setFont(big);

    ui->logoStrip->setFixedWidth(px(110));
    ui->Image1->setPixmap(logoPicture(px(86)));

    // One row for each tile: the tone picks the colours in kStyle, and "sale" also makes the tile
    // larger below. A button left out of this table gets none of the tile look.
    struct Tile { QToolButton *button; const char *tone; const char *glyph; };
    const Tile tiles[] = {
        {ui->btnbar, "sale", "\u2328"},          {ui->btncash, "sale", "\u2615"},
        {ui->btnrest, "sale", "\u2668"},         {ui->AdvGlassButton3, "tool", "\u2699"},
        {ui->AdvGlassButton5, "tool", "\u2611"}, {ui->AdvGlassButton2, "close", "\u263E"},
        {ui->AdvGlassButton8, "tool", "\u263A"}, {ui->AdvGlassButton9, "tool", "\u27F3"},
        {ui->AdvGlassButton4, "exit", "\u23FB"},
    };
    QFont tileFont = base;
    tileFont.setPixelSize(px(17));
    tileFont.setBold(true);
    for (const Tile &t : tiles) {
        // The style sheet compares properties as text, so the bool true matches tile="true".
        t.button->setProperty("tile", true);
        t.button->setProperty("tone", QString::fromLatin1(t.tone));
        // Drawn at 64 scaled pixels, more than the size shown, because an icon is scaled down
        // cleanly but is not enlarged beyond its pixmap.
        t.button->setIcon(glyphIcon(QString::fromUtf8(t.glyph), px(64)));
        t.button->setIconSize(QSize(px(40), px(40)));
        t.button->setFont(tileFont);
        t.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Without focus a tile does not take the keyboard from the widget that has it when it is
        // pressed.
        t.button->setFocusPolicy(Qt::NoFocus);
        const bool sale = qstrcmp(t.tone, "sale") == 0;
        t.button->setMinimumHeight(px(sale ? 96 : 80));
        // Text under the picture reads the same in every language.
        t.button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t.button->setIconSize(sale ? QSize(px(48), px(48)) : QSize(px(34), px(34)));
    }
    QFont panelName = base;
    panelName.setPixelSize(px(19));
    panelName.setBold(true);
    QFont panelPath = base;
    panelPath.setPixelSize(px(13));
    // Every panel must contain labels with these two object names, since the result of findChild
    // is used directly.
    for (int i = 0; i < ui->DBCtrlGrid1->panelCount(); ++i) {
        pos::TerminalPanel *panel = ui->DBCtrlGrid1->panel(i);
        panel->findChild<QLabel *>(QStringLiteral("terminalName"))->setFont(panelName);
        panel->findChild<QLabel *>(QStringLiteral("terminalPath"))->setFont(panelPath);
        panel->setMinimumHeight(px(70));
    }
}

void Tf_posnv::setUpStatusBar()
{
    QStatusBar *bar = ui->RzStatusBar1;
    bar->setSizeGripEnabled(false);
    m_scrollText = new pos::ScrollingText(bar);
    m_scrollText->setObjectName(QStringLiteral("statusScroll"));
    // The stretch of 1 gives the running text all the width that the permanent widgets leave.
    // Those stand at the right in the order they are added: minimise button, version, clock.
    bar->addWidget(m_scrollText, 1);
    RzFieldStatus1 = new QToolButton(bar);
    RzFieldStatus1->setObjectName(QStringLiteral("RzFieldStatus1"));
    RzFieldStatus1->setFocusPolicy(Qt::NoFocus);
    RzFieldStatus1->setCursor(Qt::PointingHandCursor);
    bar->addPermanentWidget(RzFieldStatus1);
    m_version = new QLabel(QStringLiteral("Ver. 2017  "), bar);
    m_version->setObjectName(QStringLiteral("statusVersion"));
    bar->addPermanentWidget(m_version);
    m_clock = new QLabel(bar);
    m_clock->setObjectName(QStringLiteral("statusClock"));
    bar->addPermanentWidget(m_clock);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &Tf_posnv::tickClock);
    m_clockTimer->start();
    // Fills the clock at once; the first timeout comes only after a second.
    tickClock();
}

void Tf_posnv::tickClock()
{
    m_clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")));
}

void Tf_posnv::connectHandlers()
{
    connect(ui->btnbar, &QToolButton::clicked, this, &Tf_posnv::btnbarClick);
    connect(ui->btncash, &QToolButton::clicked, this, &Tf_posnv::btncashClick);
    connect(ui->btnrest, &QToolButton::clicked, this, &Tf_posnv::btnrestClick);
    connect(ui->AdvGlassButton3, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton3Click);
    connect(ui->AdvGlassButton5, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton5Click);
    connect(ui->AdvGlassButton2, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton2Click);
    connect(ui->AdvGlassButton4, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton4Click);
    connect(ui->AdvGlassButton8, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton8Click);
    connect(ui->AdvGlassButton9, &QToolButton::clicked, this, &Tf_posnv::AdvGlassButton9Click);
    connect(RzFieldStatus1, &QToolButton::clicked, this, &Tf_posnv::RzFieldStatus1Click);
    connect(ui->DBCtrlGrid1, &pos::TerminalGrid::clicked, this, &Tf_posnv::DBCtrlGrid1Click);

    // For handlers that are methods of this window and do their own checks.
    auto entry = [this](QAction *action, void (Tf_posnv::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    // For entries that only open a screen. The member pointer is resolved when the entry is
    // triggered, not here, so a function put into m_screens after construction is still found, and
    // an empty one leads to openScreen's message.
    auto other = [this](QAction *action, pos::MainWindowScreens::Open pos::MainWindowScreens::*open) {
        connect(action, &QAction::triggered, this, [this, open] { openScreen(m_screens.*open); });
    };
    other(ui->Maintenance1, &pos::MainWindowScreens::maintenance);
    other(ui->TransferdatetoServer1, &pos::MainWindowScreens::transferToServer);
    other(ui->PrintZReport1, &pos::MainWindowScreens::printZReport);
    other(ui->PrintDetailReport1, &pos::MainWindowScreens::printDetailReport);
    other(ui->PrintOldZReport1, &pos::MainWindowScreens::printOldZReport);
    other(ui->PrintChefDetail1, &pos::MainWindowScreens::printChefDetail);
    other(ui->PrintInvoiceByNo1, &pos::MainWindowScreens::printInvoiceByNo);
    other(ui->EmptyPosdata1, &pos::MainWindowScreens::emptyPosData);
    entry(ui->DatabaseMaintenance1, &Tf_posnv::DatabaseMaintenance1Click);
    entry(ui->ExternalCompanies1, &Tf_posnv::ExternalCompanies1Click);
    entry(ui->PosList1, &Tf_posnv::PosList1Click);
    entry(ui->ImportExportToFiles1, &Tf_posnv::ImportExportToFiles1Click);
    entry(ui->Ftp1, &Tf_posnv::Ftp1Click);
    entry(ui->exit1, &Tf_posnv::exit1Click);
    entry(ui->StockRefres1, &Tf_posnv::StockRefres1Click);
    entry(ui->English1, &Tf_posnv::English1Click);
    entry(ui->Arabic1, &Tf_posnv::Arabic1Click);
    entry(ui->Frensh1, &Tf_posnv::Frensh1Click);
    entry(ui->Portuguese1, &Tf_posnv::Portuguese1Click);
}

void Tf_posnv::retranslate()
{
    // Runs first because it can write the form's own texts and title over what is set below. The
    // status bar widgets are made in code, so the form does not know them and their texts are set
    // by hand.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral("-"));
    RzFieldStatus1->setText(tr("Minimize"));
    m_scrollText->setText(
        tr("F10 :Stock Refresh  F12 :Z-Close F1:Current Zed  F2:Printer On/Off  Ctrl+Alt+D : Design report"));
}

void Tf_posnv::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The settings labels are
    // filled again after retranslate, which may have put the form's texts back into them.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refreshSettingsDisplay();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        // Setting the direction here can send the same event once more; the nested call finds the
        // direction already right and does nothing, so this does not go round endlessly.
        applyLanguageDirection();
    }
    QMainWindow::changeEvent(event);
}

// The attribute tells whether the direction was set on this widget. Testing it as well matters
// when the layout is left-to-right only by inheritance: without an own setting, a later
// right-to-left language would turn the window round.
void Tf_posnv::applyLanguageDirection()
{
    // The main window keeps its left-to-right layout in every language.
    if (layoutDirection() != Qt::LeftToRight || !testAttribute(Qt::WA_SetLayoutDirection))
        setLayoutDirection(Qt::LeftToRight);
}

void Tf_posnv::FormCreate()
{
    // The short date format is the program's (set at start-up); here only
    // the picture: "POS.jpeg" replaces the built-in background.
    const QString picture = pos::paths::programFile(QStringLiteral("POS.jpeg"));
    if (QFileInfo::exists(picture))
        ui->Image2->loadPicture(picture); // an unreadable picture keeps the built-in one
}

void Tf_posnv::showOnScreen()
{
    // Without a screen the geometry is left alone and only the maximised state applies.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

void Tf_posnv::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again, for instance when the window is restored after minimising, but the
    // start-up work must run once. The flag is set before FormShow because a message shown there
    // runs its own event loop, in which another show event could arrive.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void Tf_posnv::FormShow()
{
    // saleButtons gets a lookup function rather than values, and the lookup reads m_data.config().
    // This happens before the terminal is disconnected below.
    const pos::posnv::SaleButtons b =
        pos::posnv::saleButtons([this](const QString &column) { return m_data.config(column); });
    ui->btnbar->setVisible(b.bar);
    ui->btncash->setVisible(b.cash);
    ui->btnrest->setVisible(b.rest);
    try {
        m_data.disconnectPos();
    } catch (const std::exception &) {
        // A connection that cannot even close is as good as closed here.
    }
    // Once the terminal is disconnected this blanks the name and printer labels, so nothing looks
    // chosen until a row of the grid is clicked.
    refreshSettingsDisplay();
    // With no stored language the current one stays. An equal one is not applied again, which
    // spares the window a needless round of retranslation.
    if (const auto language = pos::language::stored()) {
        if (*language != pos::language::current())
            pos::language::apply(*language);
        applyLanguageDirection();
    }
    pos::posnv::makeDailyCopy(today()); // a failed copy is ignored
    try {
        // The list is opened before the grid gets its model. If opening fails, the grid is left
        // without the new model, the error is shown and the window stays usable.
        m_data.openTerminals();
        ui->DBCtrlGrid1->setModel(m_data.terminals());
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromLocal8Bit(e.what()), pos::Prompts::MessageKind::Error);
    }
}

pos::posnv::SaleButtons Tf_posnv::saleButtons() const
{
    // isHidden() reflects the button's own setting, while isVisible() would also be false whenever
    // the window itself is not shown. The values are positional, so their order must follow the
    // fields of SaleButtons.
    return {!ui->btnbar->isHidden(), !ui->btncash->isHidden(), !ui->btnrest->isHidden()};
}

pos::TerminalGrid *Tf_posnv::terminalGrid() const
{
    return ui->DBCtrlGrid1;
}

QString Tf_posnv::statusText() const
{
    return m_scrollText->text();
}

void Tf_posnv::refreshSettingsDisplay()
{
    // Configuration values are shown only while a terminal is connected; otherwise all three
    // labels are emptied. DBText1 and DBText2 show the same printer.
    const bool connected = m_data.isPosConnected();
    ui->RzDBLabel2->setText(connected ? m_data.config(QStringLiteral("CASHNAME")) : QString());
    const QString printer = connected ? m_data.config(QStringLiteral("MYPRN")) : QString();
    ui->DBText1->setText(printer);
    ui->DBText2->setText(printer);
}

// The first check of the settings, control and day close handlers. It shows the message itself, so
// a caller only has to return on false.
bool Tf_posnv::needsTerminal()
{
    if (m_data.isPosConnected())
        return true;
    m_prompts.showMessage(tr("Select Pos First !!!"));
    return false;
}

bool Tf_posnv::openScreen(const std::function<void(QWidget *)> &open)
{
    // False means only that there is no function to call. A screen that threw still gives true, so
    // callers must not read true as success. Handlers that need more than a plain call pass {} to
    // get this message alone.
    if (!open) {
        m_prompts.showMessage(tr("This function is not installed on this terminal."));
        return false;
    }
    try {
        open(this);
    } catch (const std::exception &) {
        // A screen's own errors end the screen; the window carries on.
    }
    return true;
}

void Tf_posnv::DBCtrlGrid1Click(int row)
{
    // The path is taken from the clicked row before the choice. The labels are refreshed after a
    // failure too, so they follow the connection as it then is, not the row that was clicked.
    const QString path = ui->DBCtrlGrid1->pathOf(row);
    try {
        m_data.chooseTerminal(path);
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromLocal8Bit(e.what()), pos::Prompts::MessageKind::Error);
    }
    refreshSettingsDisplay();
}

void Tf_posnv::btnbarClick()
{
    // The handler is public and can be called without a click, so a button hidden by the
    // configuration must stop it here.
    if (ui->btnbar->isHidden())
        return;
    // Tested before the launcher starts, so that no launcher work is done for a screen that does
    // not exist.
    if (!m_screens.cashTill) {
        openScreen({});
        return;
    }
    // The launcher decides when to call the lambda, which opens the till with this window as
    // parent. Trouble comes back as text in the outcome, and an empty text means there is nothing
    // to report.
    const pos::launchers::Outcome out = pos::launchers::runCashTill(
        m_data.launcherDatasets(), [this] { return m_screens.cashTill(this); }, m_data.currentContact());
    if (!out.error.isEmpty())
        m_prompts.showMessage(out.error, pos::Prompts::MessageKind::Error);
}

void Tf_posnv::btncashClick()
{
    if (!m_screens.takeAway) {
        openScreen({});
        return;
    }
    // The price mode is worked out from the configuration and handed to the launcher. The screen
    // does not get this value directly but the flag the launcher passes to the lambda.
    const bool multiPrice = pos::launchers::multiPriceScreen(m_data.config(QStringLiteral("MILTIPRICE")));
    const pos::launchers::Outcome out = pos::launchers::runTakeAway(
        m_data.launcherDatasets(), multiPrice, [this](bool several) { return m_screens.takeAway(this, several); });
    if (!out.error.isEmpty())
        m_prompts.showMessage(out.error, pos::Prompts::MessageKind::Error);
}

void Tf_posnv::btnrestClick()
{
    if (!m_screens.restaurantFloor) {
        openScreen({});
        return;
    }
    // Unlike the other two sale launchers, this one gets no datasets, but the logged-in user's
    // "alltable" value and the current contact.
    const pos::launchers::Outcome out =
        pos::launchers::runFloor(m_data.loggedInValue(QStringLiteral("alltable")),
                                 [this] { return m_screens.restaurantFloor(this); }, m_data.currentContact());
    if (!out.error.isEmpty())
        m_prompts.showMessage(out.error, pos::Prompts::MessageKind::Error);
}

void Tf_posnv::AdvGlassButton3Click()
{
    if (!needsTerminal())
        return;
    // Asked only once a terminal is connected, so nobody has to prove a right for an action that
    // would then be refused.
    if (!pos::RightPrompt(m_data.privateUsers(), m_prompts, pos::rights::posconfigs))
        return;
    if (!m_screens.settings) {
        openScreen({});
        return;
    }
    try {
        // The settings screen must start on reopened configuration data. If that fails, the error
        // is shown and the screen does not open.
        m_data.reopenConfigs();
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromLocal8Bit(e.what()), pos::Prompts::MessageKind::Error);
        return;
    }
    openScreen(m_screens.settings);
    // Opened again after the screen, whether or not it ended with an exception, so that the labels
    // below show what was changed. A failure here is reported but does not keep the labels from
    // being refreshed.
    try {
        m_data.reopenConfigs();
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromLocal8Bit(e.what()), pos::Prompts::MessageKind::Error);
    }
    refreshSettingsDisplay();
}

void Tf_posnv::AdvGlassButton5Click()
{
    if (!needsTerminal())
        return;
    if (!pos::RightPrompt(m_data.privateUsers(), m_prompts, pos::rights::posconfigs))
        return;
    if (!m_screens.control) {
        openScreen({});
        return;
    }
    // Goes through a launcher, as the sale screens do, so errors arrive in the outcome and not
    // through openScreen.
    const pos::launchers::Outcome out =
        pos::launchers::runControl(m_data.launcherDatasets(), [this] { m_screens.control(this); });
    if (!out.error.isEmpty())
        m_prompts.showMessage(out.error, pos::Prompts::MessageKind::Error);
}

void Tf_posnv::AdvGlassButton2Click()
{
    if (!needsTerminal())
        return;
    // Needs a terminal, but no user right is asked for here.
    openScreen(m_screens.dayClose);
}

void Tf_posnv::AdvGlassButton4Click()
{
    // An empty confirmExit counts as a refusal; calling it would throw. The close() that follows
    // is not spontaneous, so closeEvent lets it through.
    if (confirmExit && confirmExit(tr("Are you sure To exit???")))
        close();
}

void Tf_posnv::AdvGlassButton8Click()
{
    // The keypad until a typed password belongs to a user; closing the
    // keypad does not leave the loop.
    for (;;) {
        const pos::Prompts::PasswordAnswer answer = m_prompts.askPassword(pos::Prompts::PasswordStyle::Keypad);
        if (m_data.changeUser(answer.text))
            return;
    }
}

void Tf_posnv::AdvGlassButton9Click()
{
    openScreen(m_screens.fullRefresh);
}

void Tf_posnv::ExternalCompanies1Click()
{
    // Checks the logged-in user alone. RightPrompt, used for settings and control, is also given
    // the prompts; here a missing right ends the matter with a message.
    if (!m_data.loggedInHasRight(pos::rights::posconfigsYes)) {
        m_prompts.showMessage(tr("You dont Have permission!!!"));
        return;
    }
    openScreen(m_screens.externalCompanies);
}

void Tf_posnv::PosList1Click()
{
    // Only a missing screen skips the reload. After a screen that failed the list is still read
    // again, since it may have changed something first.
    if (!openScreen(m_screens.posList))
        return;
    try {
        // Closing and opening again makes the list show what the screen changed. The grid is not
        // given a model here; it goes on with the one set in FormShow.
        m_data.closeTerminals();
        m_data.openTerminals();
    } catch (const std::exception &e) {
        m_prompts.showMessage(QString::fromLocal8Bit(e.what()), pos::Prompts::MessageKind::Error);
    }
}

void Tf_posnv::ImportExportToFiles1Click()
{
    openScreen(m_screens.importExport);
}

void Tf_posnv::Ftp1Click()
{
    openScreen(m_screens.ftp);
}

void Tf_posnv::DatabaseMaintenance1Click()
{
    // Must come first: everything after it disconnects the terminal and ends the program, which
    // must not happen when there is no maintenance screen to run.
    if (!m_screens.databaseMaintenance) {
        openScreen({});
        return;
    }
    try {
        m_data.disconnectPos();
    } catch (const std::exception &) {
        // The maintenance reports what it finds itself.
    }
    // Blanks the labels before the maintenance covers the window, as the terminal is no longer
    // connected.
    refreshSettingsDisplay();
    openScreen(m_screens.databaseMaintenance);
    // Reached after a failed maintenance too, because openScreen swallows the exception; the
    // program ends in both cases.
    m_prompts.showMessage(tr("Press ok To Exit The Program..."));
    close();
}

void Tf_posnv::exit1Click()
{
    // Closes without the question that AdvGlassButton4Click asks.
    close();
}

void Tf_posnv::RzFieldStatus1Click()
{
    showMinimized();
}

void Tf_posnv::StockRefres1Click()
{
    openScreen(m_screens.stockRefresh);
}

void Tf_posnv::chooseLanguage(Language language)
{
    // Stored before it is applied: if the file cannot be written, the running language stays as it
    // was and still agrees with the stored one.
    try {
        pos::language::store(language);
    } catch (const pos::language::IoError &e) {
        m_prompts.showMessage(e.message(), pos::Prompts::MessageKind::Error);
        return;
    }
    pos::language::apply(language);
    applyLanguageDirection();
}

void Tf_posnv::showTouchKeyboard()
{
    m_keyboard->popUp();
}

void Tf_posnv::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once, so the menu has to live on after this call; it does, as a child of
    // the window.
    PopupMenu1->popup(event->globalPos());
}

void Tf_posnv::closeEvent(QCloseEvent *event)
{
    // Alt+F4 and the window manager's close arrive as spontaneous close
    // events: no window closes by them while the program runs. The program
    // itself closes the window through Exit, the day close and maintenance.
    if (event->spontaneous()) {
        // Ignoring the event keeps the window open, and returning here leaves the terminal list
        // open for further work.
        event->ignore();
        return;
    }
    // FormCloseQuery: close the terminal list; the close is never refused.
    try {
        m_data.closeTerminals();
    } catch (const std::exception &) {
        // The program ends anyway.
    }
    // The keyboard may still be up from showTouchKeyboard, so it goes away with the window.
    m_keyboard->hide();
    event->accept();
}
