/*
 * Paints a fixed-size picture in memory and shows it above other windows, holding the caller in a
 * nested event loop until a timer ends it. The application object must exist first, since the
 * pixmap, the texts and the loop depend on it.
 */
#include "core/ui/splash.h"

#include <QApplication>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

namespace {
QPixmap splashPicture()
{
    QPixmap pixmap(560, 320);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, pixmap.height());
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    g.setColorAt(1, QColor(0x0b, 0x16, 0x26));
    p.fillRect(pixmap.rect(), g);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(pixmap.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QApplication::applicationDisplayName());
    QFont small = p.font();
    small.setPointSize(11);
    small.setBold(false);
    p.setFont(small);
    p.drawText(pixmap.rect().adjusted(0, 0, 0, -40), Qt::AlignHCenter | Qt::AlignBottom,
               QApplication::translate("Splash", "Point of sale %1").arg(QApplication::applicationVersion()));
    return pixmap;
}
} // namespace

void showSplash(int milliseconds)
{
    QSplashScreen splash(splashPicture(), Qt::WindowStaysOnTopHint);
    splash.show();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Timers and repaints run here, while mouse and key events wait in the queue until input is
    // processed again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    splash.close();
}
