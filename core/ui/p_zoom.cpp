/*
 * Shows one picture in a borderless dialog that a click closes. With a dataset, each show reads
 * the current row's PICTURE again; without one, the picture last given to setPicture stays.
 */
#include "core/ui/p_zoom.h"

#include "core/db/dataset.h"
#include "core/ui/p_msgdlg.h"
#include "ui_p_zoom.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

Tf_zoom::Tf_zoom(pos::db::Dataset *qitinfo, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tf_zoom>()), m_qitinfo(qitinfo)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    ui->im1->installEventFilter(this);
}

Tf_zoom::~Tf_zoom() = default;

QLabel *Tf_zoom::im1() const
{
    return ui->im1;
}

void Tf_zoom::setPicture(const QByteArray &data)
{
    QImage image;
    // JPEG is tried first; on failure the format is detected from the data. If both fail the image
    // stays null and the label is cleared.
    if (!data.isEmpty() && !image.loadFromData(data, "JPEG"))
        image.loadFromData(data);
    ui->im1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

bool Tf_zoom::hasPicture() const
{
    return !ui->im1->pixmap().isNull();
}

void Tf_zoom::showEvent(QShowEvent *event)
{
    if (m_qitinfo) {
        QByteArray data;
        if (m_qitinfo->isOpen() && !m_qitinfo->isEmpty() && m_qitinfo->hasField(QStringLiteral("PICTURE")))
            data = m_qitinfo->field(QStringLiteral("PICTURE")).value().toByteArray();
        setPicture(data);
    }
    QDialog::showEvent(event);
    centreOnScreen(this);
}

bool Tf_zoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->im1 && event->type() == QEvent::MouseButtonRelease) {
        im1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_zoom::im1Click()
{
    accept();
}
