// A 60-line receipt prepared from its template and rendered to PDF, beside
// QPainter drawing the same text into a PDF directly. Prints the ratio.
#include "core/db/currency.h"
#include "core/reports/datasource.h"
#include "core/reports/reportengine.h"
#include "core/reports/reportrenderer.h"
#include "core/reports/reporttemplate.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace pos;
using namespace pos::reports;

namespace {

// drawDirect repeats this geometry by hand with the page margins added in: x 0 becomes 3 mm, the
// second title line at 8 becomes 12, and the rows start at 4 + 14 = 18. A change here needs the
// same change there, or the two benchmarks no longer draw the same receipt.
const QByteArray kReceipt = R"(<report name="Receipt">
  <page width="80" height="0" margins="3 4 3 6" font="DejaVu Sans" size="8"/>
  <title height="14">
    <text x="0" y="0" w="74" h="7" align="center" size="14" bold="true">OLIVE &amp; THYME</text>
    <text x="0" y="8" w="74" h="4" align="center">Ticket No [frxcurrfac."AUTONO"]</text>
  </title>
  <data dataset="frxitems">
    <row height="4.2">
      <text x="0" y="0.4" w="36" h="3.8">[frxitems."DESCR"]</text>
      <text x="36" y="0.4" w="8" h="3.8" align="right" format="#,0.###">[frxitems."QTY"]</text>
      <text x="44" y="0.4" w="14" h="3.8" align="right" format="#,0.00;-#,0.00">[frxitems."PRICE"]</text>
      <text x="58" y="0.4" w="16" h="3.8" align="right" format="#,0.00;-#,0.00">[frxitems."TOTAL"]</text>
    </row>
  </data>
  <summary height="8">
    <text x="0" y="1" w="40" h="6" size="12" bold="true">TOTAL</text>
    <text x="40" y="1" w="34" h="6" size="12" bold="true" align="right" format="#,0.00;-#,0.00">[sum(frxitems."TOTAL")]</text>
  </summary>
</report>)";

struct Data
{
    MemoryDataSource ticket{{"AUTONO"}, {{1042}}};
    MemoryDataSource lines{{"DESCR", "QTY", "PRICE", "TOTAL"}, {}};
    Data()
    {
        QList<QVariantList> rows;
        // Quantities cycle through 1 to 3 and prices through 3.50 to 11.50, so each run prints the
        // same text. For i = 4 the quantity is 2, the price 7.50 and the total 15.00.
        for (int i = 0; i < 60; ++i) {
            const Currency qty = Currency::fromInt(1 + i % 3);
            const Currency price = Currency::fromString(QStringLiteral("%1.50").arg(3 + i % 9));
            rows << QVariantList{QStringLiteral("Dish number %1").arg(i + 1), qty.toVariant(), price.toVariant(),
                                 (qty * price).toVariant()};
        }
        lines.setRows(rows);
    }
};

// What the engine does, by hand: the same strings at the same places.
void drawDirect(QPdfWriter &writer, const Data &d)
{
    // Dots per millimetre, from a resolution in dots per inch. At 600 dpi this is about 23.6.
    const qreal k = writer.resolution() / 25.4;
    QPainter p(&writer);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSizeF(14);
    big.setBold(true);
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(8);
    p.setFont(big);
    p.drawText(QRectF(3 * k, 4 * k, 74 * k, 7 * k), Qt::AlignHCenter, QStringLiteral("OLIVE & THYME"));
    p.setFont(normal);
    p.drawText(QRectF(3 * k, 12 * k, 74 * k, 4 * k), Qt::AlignHCenter, QStringLiteral("Ticket No 1042"));
    qreal y = 18;
    Currency total;
    // Walking the rows moves the source's current row, which the const Data does not allow, so a
    // copy is walked.
    MemoryDataSource lines = d.lines;
    for (int r = 0; r < lines.rowCount(); ++r) {
        lines.setCurrentRow(r);
        const Currency t = lines.value(QStringLiteral("TOTAL")).value<Currency>();
        total += t;
        p.drawText(QRectF(3 * k, (y + 0.4) * k, 36 * k, 3.8 * k), Qt::AlignLeft, lines.value(QStringLiteral("DESCR")).toString());
        // The quantities are whole numbers, so cutting the decimals loses nothing.
        p.drawText(QRectF(39 * k, (y + 0.4) * k, 8 * k, 3.8 * k), Qt::AlignRight,
                   QString::number(lines.value(QStringLiteral("QTY")).value<Currency>().truncated()));
        p.drawText(QRectF(47 * k, (y + 0.4) * k, 14 * k, 3.8 * k), Qt::AlignRight,
                   QString::number(lines.value(QStringLiteral("PRICE")).value<Currency>().toDouble(), 'f', 2));
        p.drawText(QRectF(61 * k, (y + 0.4) * k, 16 * k, 3.8 * k), Qt::AlignRight, QString::number(t.toDouble(), 'f', 2));
        y += 4.2;
    }
    p.setFont(big);
    p.drawText(QRectF(3 * k, (y + 1) * k, 40 * k, 6 * k), Qt::AlignLeft, QStringLiteral("TOTAL"));
    p.drawText(QRectF(43 * k, (y + 1) * k, 34 * k, 6 * k), Qt::AlignRight, QString::number(total.toDouble(), 'f', 2));
}

// Times of the last matching run, 0 while a benchmark has not run.
double g_engine = 0, g_direct = 0;

void BM_TemplateToPdf(benchmark::State &state)
{
    Data d;
    // Parsed outside the loop: the measured time covers preparing and rendering, not reading the
    // template.
    const ReportTemplate tpl = parseTemplate(kReceipt);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    for (auto _ : state) {
        ReportEngine engine([&](const QString &name) -> ReportDataSource * {
            // Any name other than frxitems, frxcurrfac included, gets the single-row ticket
            // source.
            return name == QLatin1String("frxitems") ? &d.lines : &d.ticket;
        });
        const PreparedReport r = engine.prepare(tpl);
        renderToPdf(r, path);
    }
}

void BM_QPainterToPdf(benchmark::State &state)
{
    Data d;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(600);
        // The height is 18 + 252 + 14 = 284 mm. The last 14 are the 8 mm summary and the 6 mm
        // bottom margin of the template.
        writer.setPageSize(QPageSize(QSizeF(80, 18 + 60 * 4.2 + 14), QPageSize::Millimeter));
        // drawDirect adds the 3 mm and 4 mm offsets itself, so the page must not add margins of
        // its own.
        writer.setPageMargins(QMarginsF());
        drawDirect(writer, d);
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // Matched by substring because the library can append run options to the registered
            // name.
            if (r.benchmark_name().find("BM_TemplateToPdf") != std::string::npos)
                g_engine = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("BM_QPainterToPdf") != std::string::npos)
                g_direct = r.GetAdjustedRealTime();
        }
    }
};

} // namespace

// Both benchmarks report in the same unit, which lets main divide one time by the other.
BENCHMARK(BM_TemplateToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must be set before QGuiApplication is built, since that is when the platform plugin is
    // chosen. A value from the caller's environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A command-line filter can leave one benchmark out. Its time is then 0 and no ratio is
    // printed.
    if (g_engine > 0 && g_direct > 0)
        std::printf("60-line receipt, template engine vs direct QPainter: %.2fx (goal: within 3x)\n", g_engine / g_direct);
    return 0;
}
