#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace pos::reports {

// The result of preparing a report: pages of positioned items, in
// millimetres, ready for any renderer (printer, PDF, preview, text dump).
struct PreparedItem
{
    enum Kind { Text, Line, Rect, Picture, Barcode };
    Kind kind = Text;
    QRectF rect;
    QString text;             // Text; Barcode: the encoded data
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    bool rightToLeft = false;
    bool frame = false;
    QColor color = Qt::black;
    qreal lineWidth = 0.3;
    bool dashed = false;
    QColor fill;
    QImage image;
    bool showText = true;
};

struct PreparedPage
{
    QSizeF size;              // mm
    QList<PreparedItem> items;
};

struct PreparedReport
{
    QString name;
    QList<PreparedPage> pages;
    bool isEmpty() const { return pages.isEmpty(); }
};

} // namespace pos::reports
