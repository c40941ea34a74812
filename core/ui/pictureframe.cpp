/*
 * Paints a picture over the whole widget, or a blue gradient while none is set.
 */
#include "core/ui/pictureframe.h"

#include <QImageReader>
#include <QPainter>

namespace pos {

PictureFrame::PictureFrame(QWidget *parent)
    : QWidget(parent)
{
}

bool PictureFrame::loadPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // Applies the orientation stored in the file, such as a camera's rotation.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A failed read returns before setPicture, so the earlier picture stays.
    if (image.isNull())
        return false;
    setPicture(QPixmap::fromImage(image));
    return true;
}

void PictureFrame::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        // Stretched to the widget without keeping the proportions.
        p.drawPixmap(rect(), m_picture);
        return;
    }
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x22, 0x4b, 0x73));
    g.setColorAt(0.55, QColor(0x17, 0x33, 0x52));
    g.setColorAt(1, QColor(0x0e, 0x20, 0x35));
    p.fillRect(rect(), g);
    // A faint diagonal sheen, so the area does not look flat.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    QPolygon sheen;
    // A slanted band: at width 1000 it spans 450 to 700 at the top and 150 to 400 at the bottom.
    sheen << QPoint(width() * 45 / 100, 0) << QPoint(width() * 70 / 100, 0)
          << QPoint(width() * 40 / 100, height()) << QPoint(width() * 15 / 100, height());
    p.drawPolygon(sheen);
}

} // namespace pos
