/*
 * Builds a window of buttons that turns taps into key events for another widget. Each button
 * carries its key name in a property; press() reads it and either changes the keyboard's own state
 * or hands a key to sendKey(), which sends a press and a release to target(). m_lastTarget backs
 * up the application's focus widget: popUp() records it and focusMoved() updates it while the
 * keyboard is visible. Focus must stay in the field being typed into, so neither the window nor
 * its buttons accept it.
 */
#include "core/ui/touchkeyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace pos {

namespace {
// The characters double as key names and typed text; they are lower case because press() and
// relabel() raise them for shift.
const char *const kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};

bool takesText(const QWidget *w)
{
    // A combo box counts only when editable, since otherwise it has no text to type into.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || (qobject_cast<const QComboBox *>(w) && static_cast<const QComboBox *>(w)->isEditable());
}

QPushButton *keyButton(QWidget *parent, const QString &key)
{
    auto *b = new QPushButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    // The label changes with shift and language, so the property is what identifies the key.
    b->setProperty("key", key);
    b->setMinimumSize(56, 56);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = b->font();
    f.setPointSize(18);
    b->setFont(f);
    return b;
}
} // namespace

TouchKeyboard::TouchKeyboard(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("ttt"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Letters stay where they are in every language.
    setLayoutDirection(Qt::LeftToRight);
    setStyleSheet(QStringLiteral(
        "pos--TouchKeyboard { background: #263645; }"
        "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fbfdff, stop:1 #d5dee8);"
        " border: 1px solid #1b2733; border-radius: 6px; color: #102030; }"
        "QPushButton:pressed { background: #ffd54f; }"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(6);
    // Two grid cells per key, so the rows can be staggered by half a key.
    int row = 0;
    for (const char *keys : kRows) {
        const QString line = QString::fromLatin1(keys);
        // The four rows start at cells 0, 0, 1 and 2. The ten-key rows fill cells 0 to 19, which
        // is why the specials on the right begin at 20.
        const int indent = row < 2 ? 0 : row - 1;
        for (int i = 0; i < line.size(); ++i) {
            QPushButton *b = keyButton(this, line.mid(i, 1));
            connect(b, &QPushButton::clicked, this, [this, b] { press(b->property("key").toString()); });
            grid->addWidget(b, row, indent + 2 * i, 1, 2);
        }
        ++row;
    }
    struct Special { const char *key; int row; int column; int span; };
    // Key, row, first cell and width in cells. press() has a branch for each name of several
    // letters; "-", "." and "@" fall through to its plain character case.
    const Special specials[] = {
        {"backspace", 0, 20, 3}, {"enter", 1, 20, 3}, {"shift", 3, 16, 4}, {"hide", 3, 20, 3},
        {"space", 4, 4, 12}, {"-", 4, 16, 2}, {".", 4, 18, 2}, {"@", 4, 2, 2}, {"left", 4, 20, 1}, {"right", 4, 21, 2},
    };
    for (const Special &s : specials) {
        QPushButton *b = keyButton(this, QString::fromLatin1(s.key));
        connect(b, &QPushButton::clicked, this, [this, b] { press(b->property("key").toString()); });
        grid->addWidget(b, s.row, s.column, 1, s.span);
    }
    // Every half-key column the same width, so the specials keep key sizes.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, 1);
    // Has to follow the loops above, as it finds the buttons among the children.
    relabel();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    hide();
}

void TouchKeyboard::relabel()
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        const QString key = b->property("key").toString();
        if (key == QLatin1String("backspace"))
            b->setText(QStringLiteral("\u232B"));
        else if (key == QLatin1String("enter"))
            b->setText(tr("Enter"));
        else if (key == QLatin1String("shift"))
            b->setText(tr("Shift"));
        else if (key == QLatin1String("hide"))
            b->setText(tr("Hide"));
        else if (key == QLatin1String("space"))
            b->setText(tr("Space"));
        else if (key == QLatin1String("left"))
            b->setText(QStringLiteral("\u2190"));
        else if (key == QLatin1String("right"))
            b->setText(QStringLiteral("\u2192"));
        else
            b->setText(m_shift ? key.toUpper() : key);
        if (key == QLatin1String("shift"))
            b->setStyleSheet(m_shift ? QStringLiteral("background: #ffd54f;") : QString());
    }
}

void TouchKeyboard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        relabel();
    QWidget::changeEvent(event);
}

QWidget *TouchKeyboard::target() const
{
    // Without a focus widget outside the keyboard the remembered one is used; its QPointer is null
    // once that widget is deleted, and sendKey() then drops the key.
    QWidget *w = QApplication::focusWidget();
    if (w && !isAncestorOf(w) && w != this)
        return w;
    return m_lastTarget;
}

void TouchKeyboard::popUp()
{
    QWidget *anchor = QApplication::activeWindow();
    if (!anchor || anchor == this)
        anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = qMin(area.width(), 1100);
    const int h = qMin(area.height() / 2, 340);
    // bottom() is the last pixel row inside the area, hence the + 1: a 1920 x 1040 area at the
    // origin gives x 410, y 700 and size 1100 x 340, ending flush at 1040.
    setGeometry(area.x() + (area.width() - w) / 2, area.bottom() - h + 1, w, h);
    m_lastTarget = QApplication::focusWidget();
    show();
    raise();
}

void TouchKeyboard::sendKey(int key, const QString &text)
{
    QWidget *w = target();
    if (!w)
        return;
    QKeyEvent press(QEvent::KeyPress, key, m_shift ? Qt::ShiftModifier : Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, m_shift ? Qt::ShiftModifier : Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

void TouchKeyboard::press(const QString &key)
{
    if (key == QLatin1String("backspace")) {
        sendKey(Qt::Key_Backspace, {});
    } else if (key == QLatin1String("enter")) {
        sendKey(Qt::Key_Return, QStringLiteral("\r"));
    } else if (key == QLatin1String("shift")) {
        m_shift = !m_shift;
        relabel();
    } else if (key == QLatin1String("hide")) {
        hide();
    } else if (key == QLatin1String("space")) {
        sendKey(Qt::Key_Space, QStringLiteral(" "));
    } else if (key == QLatin1String("left")) {
        sendKey(Qt::Key_Left, {});
    } else if (key == QLatin1String("right")) {
        sendKey(Qt::Key_Right, {});
    } else {
        const QString text = m_shift ? key.toUpper() : key;
        const QChar c = text.at(0);
        // Qt's letter codes equal the upper case characters: "q" gives Key_A + 16, which is Key_Q,
        // while "5" gives its own character code, Key_5.
        const int code = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        sendKey(code, text);
        // Shift lasts for one character and is dropped after sending, so the event still carries
        // the modifier; space, arrows, backspace and enter leave it on.
        if (m_shift) {
            m_shift = false;
            relabel();
        }
    }
}

void TouchKeyboard::focusMoved(QWidget *now)
{
    // A null widget means that nothing in the application has the focus, for instance after
    // switching to another program; the keyboard then stays as it is.
    if (!isVisible() || !now || now == this || isAncestorOf(now))
        return;
    if (takesText(now))
        m_lastTarget = now;
    else
        hide();
}

} // namespace pos
