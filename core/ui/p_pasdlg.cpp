#include "core/ui/p_pasdlg.h"

#include "core/keypad.h"
#include "ui_p_pasdlg.h"

#include <QPushButton>
#include <QScreen>
#include <QStyle>

Tf_passdlg::Tf_passdlg(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , ui(std::make_unique<Ui::Tf_passdlg>())
{
    ui->setupUi(this);
    // Asterisks rather than the style's bullets.
    ui->Password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; font-size: 28pt; }"));
    QFont keyFont = font();
    keyFont.setPointSize(24);
    const QList<QPushButton *> digits{ui->b0, ui->b1, ui->b2, ui->b3, ui->b4, ui->b5,
                                      ui->b6, ui->b7, ui->b8, ui->b9, ui->b10};
    for (QPushButton *b : digits) {
        b->setFont(keyFont);
        connect(b, &QPushButton::clicked, this, [this, b] { keyPressed(b->text()); });
    }
    ui->bclear->setFont(keyFont);
    // The clearing key has no caption; an icon tells what it does.
    ui->bclear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    ui->bclear->setIconSize(QSize(40, 40));
    ui->btnok->setFont(keyFont);
    ui->btncancel->setFont(keyFont);
    connect(ui->bclear, &QPushButton::clicked, this, [this] { ui->Password->clear(); });
    connect(ui->btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the edit is OK, as the OK key.
    connect(ui->Password, &QLineEdit::returnPressed, this, &QDialog::accept);
}

Tf_passdlg::~Tf_passdlg() = default;

QLineEdit *Tf_passdlg::Password() const
{
    return ui->Password;
}

QString Tf_passdlg::password() const
{
    return ui->Password->text();
}

int Tf_passdlg::exec()
{
    // The screen's whole area also where no window manager applies the
    // full-screen state (a kiosk session).
    if (QScreen *s = screen())
        setGeometry(s->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    return QDialog::exec();
}

void Tf_passdlg::showEvent(QShowEvent *event)
{
    ui->Password->clear();
    QDialog::showEvent(event);
    ui->Password->setFocus();
}

void Tf_passdlg::keyPressed(const QString &caption)
{
    ui->Password->setText(pos::keypad::press(ui->Password->text(), caption));
    ui->Password->setFocus();
}
