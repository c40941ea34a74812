/*
 * Shows one message in a modal window centred on its screen, and lends its centring function to
 * other dialogs. showMessage keeps the dialog on the stack, so it is gone when the call returns.
 */
#include "core/ui/p_msgdlg.h"

#include "ui_p_msgdlg.h"

#include <QGuiApplication>
#include <QScreen>

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A 400 x 200 window on a 1024 x 768 area at 0,0 goes to 311,283, as the area's centre is
    // 511,383.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

Tf_msgdlg::Tf_msgdlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Tf_msgdlg>())
{
    ui->setupUi(this);
    // A fixed frame without caption text that stays in front of full-screen
    // sale screens.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString());
    // Fixes the size that setupUi gave the window.
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

Tf_msgdlg::~Tf_msgdlg() = default;

QLabel *Tf_msgdlg::mymsg() const
{
    return ui->mymsg;
}

void Tf_msgdlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    ui->BitBtn1->setFocus();
}

void Tf_msgdlg::showMessage(const QString &text, QWidget *parent)
{
    Tf_msgdlg dialog(parent);
    dialog.mymsg()->setText(text);
    dialog.exec();
}
