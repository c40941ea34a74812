#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QRectF>
#include <QString>

namespace pos::reports {

// A template as read from its XML file (the format is described in
// core/reports/TEMPLATES.md). Sizes are millimetres.
struct ReportObject
{
    enum Kind { Text, Line, Rect, Picture, Barcode };
    Kind kind = Text;
    QRectF rect;
    QString content;          // text with [expressions], or barcode data
    QString format;           // display format of numbers and dates
    QString visible;          // condition; empty = always
    // Text
    QString fontFamily;       // empty = the page's font
    qreal fontSize = 0;       // points; 0 = the page's size
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    bool stretch = false;     // grows downward with its text
    bool frame = false;
    enum Direction { Auto, LeftToRight, RightToLeft };
    Direction direction = Auto;
    QColor color = Qt::black;
    // Line, Rect
    qreal lineWidth = 0.3;
    bool dashed = false;
    QColor fill;              // invalid = none
    // Picture
    QString file;             // in the program folder
    QString field;            // expression giving image data
    bool keepAspect = true;
    // Barcode
    bool showText = true;
};

struct Band
{
    bool present = false;
    qreal height = 0;
    QString visible;
    QList<ReportObject> objects;
};

// A data band with its header and footer, walked once per row.
struct DataBlock
{
    QString dataset;
    QString filter;
    QString group;            // rows with the same value form a group
    Band header;
    Band groupHeader;
    Band row;
    Band groupFooter;
    Band footer;
};

// One step of the body between the title and the summary.
struct BodyItem
{
    enum Kind { Static, Data };
    Kind kind = Static;
    Band band;                // Static
    DataBlock data;           // Data
};

struct TemplateDatasetDef
{
    QString name;
    QString sql;
    QString filter;                              // the template's own filter
    QList<QPair<QString, QString>> params;       // name, expression
};

struct ReportTemplate
{
    QString name;
    qreal pageWidth = 210;    // mm
    qreal pageHeight = 297;   // 0: a roll that grows with its content
    QMarginsF margins{10, 10, 10, 10};
    QString fontFamily = QStringLiteral("DejaVu Sans");
    qreal fontSize = 10;
    QString printer = QStringLiteral("Default");
    int copies = 1;
    QList<TemplateDatasetDef> datasets;
    Band title;
    Band pageHeader;
    QList<BodyItem> body;
    Band summary;
    Band pageFooter;

    bool isRoll() const { return pageHeight <= 0; }
    bool isEmpty() const
    {
        return !title.present && !pageHeader.present && body.isEmpty() && !summary.present && !pageFooter.present;
    }
};

// Reads a template. Throws ReportError naming the file, line and column of
// what is wrong.
ReportTemplate parseTemplate(const QByteArray &xml, const QString &fileName = {});
ReportTemplate loadTemplate(const QString &path);
QByteArray writeTemplate(const ReportTemplate &tpl);

} // namespace pos::reports
