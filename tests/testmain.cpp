#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#ifdef POS_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// One application object per test binary: dataset events, timers and
// widgets need it; the offscreen platform keeps every test headless.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef POS_TEST_ENV
    // NAME=value pairs given to pos_add_test, joined by '|'.
    const QStringList pairs = QString::fromUtf8(POS_TEST_ENV).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            qputenv(pair.left(eq).toLocal8Bit().constData(), pair.mid(eq + 1).toLocal8Bit());
    }
#endif
    QLocale::setDefault(QLocale::c());
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
