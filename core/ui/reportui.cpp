/*
 * Opens the preview and the designer as modal dialogs over the active window when the report
 * module asks for them, and gives the module its print back end. Each dialog lives on the stack
 * until its exec() returns.
 */
#include "core/ui/reportui.h"

#include "core/reports/p_repmodule.h"
#include "core/ui/qtprintbackend.h"
#include "core/ui/reportdesigner.h"
#include "core/ui/reportpreview.h"

#include <QApplication>

namespace {

class WidgetReportUi : public pos::ReportUi
{
public:
    void preview(pos::Trepmodule &module) override
    {
        ReportPreview window(module, QApplication::activeWindow());
        window.exec();
    }
    void design(pos::Trepmodule &module) override
    {
        ReportDesigner window(module, QApplication::activeWindow());
        window.exec();
    }
};

} // namespace

void installReportUi(pos::Trepmodule &module)
{
    // Static, because the module is given a bare pointer to it; the print back end is handed over
    // together with its ownership.
    static WidgetReportUi ui;
    module.setUi(&ui);
    module.setPrintBackend(std::make_unique<QtPrintBackend>());
}
