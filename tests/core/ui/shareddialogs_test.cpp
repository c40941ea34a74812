/*
 * Runs the shared modal windows as a user would and checks what they show, how they close and what
 * they keep. exec() blocks until a window closes, so a test that opens one first queues a
 * zero-delay timer, whose lambda runs inside the window's own event loop, plays the keys and
 * clicks and ends the run. The checks after exec() cover the result code and the values left for
 * the caller.
 */
#include "core/ui/numericedit.h"
#include "core/ui/p_companye.h"
#include "core/ui/p_msgdlg.h"
#include "core/ui/p_myinput.h"
#include "core/ui/p_zoom.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

TEST(MessageWindow, StaysInFrontWithoutCaptionAndClosesWithOk)
{
    Tf_msgdlg dialog;
    dialog.mymsg()->setText(QStringLiteral("You dont Have permission!!!"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_TRUE(dialog.mymsg()->wordWrap());
    // This has to be queued before exec(). The dialog as context ties the call to its lifetime,
    // and without the click exec() would not return and the test would hang.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(InputWindow, EditHasTheFocusAndCloseReturnsCancelKeepingTheText)
{
    Tf_myinput dialog;
    dialog.mytxt()->setText(QStringLiteral("Enter Delivery No : "));
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.RzEdit1());
        QTest::keyClicks(dialog.RzEdit1(), QStringLiteral("17"));
        dialog.reject(); // closed with the window's close box or Escape
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.RzEdit1()->text(), QStringLiteral("17"));

    QTimer::singleShot(0, &dialog, [&] {
        dialog.RzEdit1()->setText(QStringLiteral("25"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.RzEdit1()->text(), QStringLiteral("25"));
}

TEST(AmountWindow, StartsAtZeroEveryTimeEvenAfterCancel)
{
    Tf_mycompany dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("External Company"));
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.RzNumericEdit1(), QStringLiteral("250"));
        dialog.reject();
    });
    dialog.exec();
    QTimer::singleShot(0, &dialog, [&] {
        // Checked while the second run is open: the 250 typed before the cancel must be gone by
        // then, and the zero must be selected so that typing replaces it.
        EXPECT_TRUE(dialog.amount().isZero());
        EXPECT_EQ(dialog.focusWidget(), dialog.RzNumericEdit1());
        EXPECT_EQ(dialog.RzNumericEdit1()->selectedText(), dialog.RzNumericEdit1()->text());
        dialog.accept();
    });
    dialog.exec();
}

TEST(AmountWindow, EchoesWithoutDecimalsWhileTheCallerReadsTheTypedAmount)
{
    Tf_mycompany dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.RzNumericEdit1(), QStringLiteral("1234.6"));
        EXPECT_EQ(dialog.Label2()->text(), QStringLiteral("1,235"));
        QTest::keyClick(dialog.RzNumericEdit1(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The edit now shows 1,235, but amount() still holds 1234.6. A caller that read the amount
    // back from the text would get 0.4 too much.
    EXPECT_EQ(dialog.amount(), pos::Currency::fromString(QStringLiteral("1234.6")));
    EXPECT_EQ(dialog.RzNumericEdit1()->text(), QStringLiteral("1,235"));
}

TEST(AmountWindow, NegativeAmountsShowInParentheses)
{
    pos::Currency v;
    ASSERT_TRUE(NumericEdit::parse(QStringLiteral("(1,500)"), &v));
    EXPECT_EQ(v, pos::Currency::fromInt(-1500));
    EXPECT_EQ(NumericEdit::display(pos::Currency::fromInt(-1500)), QStringLiteral("(1,500)"));
    EXPECT_FALSE(NumericEdit::parse(QStringLiteral("12a"), &v));
}

TEST(PictureWindow, WithoutPictureItIsEmptyAndClosesOnAClick)
{
    Tf_zoom dialog;
    dialog.setPicture(QByteArray());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zoom"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_FALSE(dialog.hasPicture());
        // A frameless window has no close box, so a click on the picture area has to close it even
        // when no picture is loaded.
        QTest::mouseClick(dialog.im1(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(PictureWindow, ShowsAJpegStretched)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory, so no file is needed; without Qt's JPEG writer the test
    // stops here.
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    Tf_zoom dialog;
    dialog.setPicture(jpeg);
    EXPECT_TRUE(dialog.hasPicture());
    EXPECT_TRUE(dialog.im1()->hasScaledContents());
    // Bytes that cannot be decoded drop the JPEG loaded before instead of leaving it in place.
    dialog.setPicture(QByteArray("not a picture"));
    EXPECT_FALSE(dialog.hasPicture());
}

} // namespace
