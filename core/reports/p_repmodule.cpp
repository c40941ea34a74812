/*
 * Holds the loaded template, the data it reads and the pages made from it. Loading goes through
 * setTemplate(), which builds a TemplateDataset for each definition; prepareReport() opens these,
 * runs ReportEngine and keeps the result for print() and exportToPdf(). Names resolve through
 * lookup(), both for the engine and for dataset parameters. Exposed datasets and a select function
 * must be in place before preparing, and a printing backend or UI before the calls that use them.
 */
#include "core/reports/p_repmodule.h"

#include "core/db/database.h"
#include "core/paths.h"
#include "core/reports/datasetsource.h"
#include "core/reports/expression.h"
#include "core/reports/reportengine.h"
#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pos {

using namespace reports;

// The first module constructed claims this pointer. Later ones leave it alone and do not take over
// when the first is destroyed.
Trepmodule *repmodule = nullptr;

// Lets template parameters read the exposed datasets' current rows.
class Trepmodule::Context : public EvalContext
{
public:
    explicit Context(Trepmodule &m) : m_module(m) {}
    ReportDataSource *dataSource(const QString &name) override { return m_module.lookup(name); }
    ReportDataSource *defaultSource() override { return nullptr; }
    bool variable(const QString &name, QVariant *value) override
    {
        // A time set with setReportTime() wins over the clock, so parameters see the same moment
        // as the engine.
        const QDateTime now = m_module.m_now.isValid() ? m_module.m_now : QDateTime::currentDateTime();
        if (name.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0) {
            *value = now.date();
            return true;
        }
        if (name.compare(QLatin1String("now"), Qt::CaseInsensitive) == 0) {
            *value = now;
            return true;
        }
        // An unknown name leaves *value untouched.
        return false;
    }

private:
    Trepmodule &m_module;
};

// Context receives *this while the module is still being built, which works because it only stores
// the reference.
Trepmodule::Trepmodule(QObject *parent) : QObject(parent), m_context(std::make_unique<Context>(*this))
{
    if (!repmodule)
        repmodule = this;
}

Trepmodule::~Trepmodule()
{
    if (repmodule == this)
        repmodule = nullptr;
}

void Trepmodule::setExposedDataset(const QString &name, ReportDataSource *source)
{
    // An adapter handed over earlier under this name is no longer needed.
    auto owned = m_owned.find(name.toLower());
    // Handing over the pointer already owned under this name keeps its adapter alive. Any other
    // source, null included, deletes it, so pointers obtained earlier from exposedDataset() become
    // invalid.
    if (owned != m_owned.end() && owned->second.get() != source)
        m_owned.erase(owned);
    if (source)
        m_exposed.insert(name.toLower(), source);
    else
        m_exposed.remove(name.toLower());
}

void Trepmodule::setExposedDataset(const QString &name, std::unique_ptr<ReportDataSource> source)
{
    // Registers first, while source still holds the pointer; after the move, get() would return
    // null. A null source only removes the name.
    setExposedDataset(name, source.get());
    if (source)
        m_owned[name.toLower()] = std::move(source);
}

ReportDataSource *Trepmodule::exposedDataset(const QString &name) const
{
    return m_exposed.value(name.toLower(), nullptr);
}

void Trepmodule::setExposedDataset(const QString &name, db::Dataset *dataset)
{
    if (!dataset) {
        // The cast picks the non-owning overload; a bare nullptr would fit all three and not
        // compile.
        setExposedDataset(name, static_cast<ReportDataSource *>(nullptr));
        return;
    }
    setExposedDataset(name, std::make_unique<DatasetSource>(dataset));
}

void Trepmodule::setTemplateDatabase(db::Database database)
{
    m_select = [database](const QString &sql, const QVariantMap &params) {
        return selectOnDatabase(database, sql, params);
    };
}

void Trepmodule::setSelectFunction(SelectFunction select)
{
    m_select = std::move(select);
}

void Trepmodule::setPrintBackend(std::unique_ptr<PrintBackend> backend)
{
    m_backend = std::move(backend);
}

// Resets only what belongs to the report. Exposed datasets, select function, backend, UI and
// report time survive, so another template can be loaded without setting them again.
void Trepmodule::clear()
{
    m_template = ReportTemplate();
    m_template.name.clear();
    m_path.clear();
    m_datasets.clear();
    m_printer = m_template.printer;
    m_copies = m_template.copies;
    m_prepared = PreparedReport();
    m_isPrepared = false;
}

bool Trepmodule::loadFromFile(const QString &fileName)
{
    // Comes before the file is looked for, so a missing or broken file leaves an empty report, not
    // the previous one.
    clear();
    const QString path = QDir::isAbsolutePath(fileName) ? fileName : paths::programFile(fileName);
    if (!QFileInfo::exists(path))
        return false;
    setTemplate(loadTemplate(path), path);
    return true;
}

// tpl must not be the reference returned by reportTemplate(), because clear() empties that object
// before it is copied.
void Trepmodule::setTemplate(const ReportTemplate &tpl, const QString &path)
{
    clear();
    m_template = tpl;
    m_path = path;
    m_printer = tpl.printer.isEmpty() ? QStringLiteral("Default") : tpl.printer;
    m_copies = tpl.copies < 1 ? 1 : tpl.copies;
    // The callbacks capture this, which holds because the module owns the datasets. m_select is
    // read when a query runs, so the database may be set or replaced after loading.
    for (const TemplateDatasetDef &def : tpl.datasets) {
        m_datasets.push_back(std::make_unique<TemplateDataset>(
            def,
            [this](const QString &sql, const QVariantMap &params) {
                if (!m_select)
                    throw ReportError(QCoreApplication::translate("Trepmodule", "No database connection is set for the templates' datasets"));
                return m_select(sql, params);
            },
            [this]() -> EvalContext * { return m_context.get(); }));
    }
}

// Empty for a template without a path; printPages() then uses the name stored in the template.
QString Trepmodule::templateName() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

// Ignores case and returns the first match. The pointer is valid until the next load,
// setTemplate() or clear().
TemplateDataset *Trepmodule::findDataset(const QString &name)
{
    for (auto &d : m_datasets) {
        if (d->name().compare(name, Qt::CaseInsensitive) == 0)
            return d.get();
    }
    return nullptr;
}

ReportDataSource *Trepmodule::lookup(const QString &name)
{
    // The template's own dataset hides an exposed one of the same name.
    if (TemplateDataset *d = findDataset(name))
        return d;
    return exposedDataset(name);
}

bool Trepmodule::prepareReport()
{
    // Old pages are dropped first. If a step below throws, the report counts as unprepared and the
    // next print() tries again.
    m_prepared = PreparedReport();
    m_isPrepared = false;
    if (m_template.isEmpty()) {
        // An empty template counts as prepared although the result is false, so print() does not
        // repeat the attempt.
        m_isPrepared = true;
        return false;
    }
    for (auto &d : m_datasets)
        d->open();
    ReportEngine engine([this](const QString &name) { return lookup(name); });
    if (m_now.isValid())
        engine.setNow(m_now);
    // Relative file names start at the template's folder: "logo.png" used by "/app/rep/a.x"
    // resolves to "/app/rep/logo.png". Without a path, the program folder is used.
    const QString folder = m_path.isEmpty() ? paths::programFolder() : QFileInfo(m_path).absolutePath();
    engine.setFileResolver([folder](const QString &file) {
        return QDir::isAbsolutePath(file) ? file : QDir(folder).filePath(file);
    });
    m_prepared = engine.prepare(m_template);
    m_isPrepared = true;
    return !m_prepared.isEmpty();
}

void Trepmodule::print()
{
    // Pages already prepared are reused, so filters or rows changed since then need a new
    // prepareReport() to show up.
    if (!m_isPrepared)
        prepareReport();
    printPages(m_prepared);
}

void Trepmodule::printPages(const reports::PreparedReport &pages)
{
    if (pages.isEmpty())
        return;
    PrintJob job;
    job.templateName = templateName().isEmpty() ? m_template.name : templateName();
    job.printerName = m_printer.trimmed().isEmpty() ? QStringLiteral("Default") : m_printer.trimmed();
    job.copies = m_copies;
    // Only datasets with a filter are recorded in the job.
    for (const auto &ds : m_datasets)
        if (!ds->filter().isEmpty())
            job.filters.insert(ds->name(), ds->filter());
    // Read for each job. A folder set here takes precedence over the installed backend, which then
    // need not exist.
    const QString folder = DirectoryPrintBackend::configuredFolder();
    if (!folder.isEmpty()) {
        DirectoryPrintBackend out(folder);
        out.print(pages, job);
        return;
    }
    if (!m_backend)
        throw ReportError(QCoreApplication::translate("Trepmodule", "Printing is not available in this program"));
    m_backend->print(pages, job);
}

void Trepmodule::exportToPdf(const QString &path)
{
    if (!m_isPrepared)
        prepareReport();
    // Renders one copy, whatever m_copies says.
    renderToPdf(m_prepared, path, 1, templateName());
}

void Trepmodule::showReport()
{
    // Prepares anew even when pages exist, so the preview shows current rows. An error in the data
    // is therefore thrown before a missing UI is noticed.
    prepareReport();
    if (!m_ui)
        throw ReportError(QCoreApplication::translate("Trepmodule", "The report preview is not available in this program"));
    m_ui->preview(*this);
}

void Trepmodule::design()
{
    if (!m_ui)
        throw ReportError(QCoreApplication::translate("Trepmodule", "The report designer is not available in this program"));
    m_ui->design(*this);
}

} // namespace pos
