#pragma once

#include "core/reports/datasource.h"
#include "core/reports/preparedreport.h"
#include "core/reports/reporttemplate.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

namespace pos::reports {

// Builds the pages of a template from the datasets it names. Datasets are
// looked up by report name, case-insensitively; a name the template uses
// and nobody provides is an error.
class ReportEngine
{
public:
    using Lookup = std::function<ReportDataSource *(const QString &name)>;
    // Loads a picture file named in a template; default: the program folder.
    using FileResolver = std::function<QString(const QString &name)>;

    explicit ReportEngine(Lookup lookup);

    void setFileResolver(FileResolver resolver) { m_files = std::move(resolver); }
    // The moment printed by [Date], [Time] and [Now]; default: the clock.
    void setNow(const QDateTime &now) { m_now = now; }

    // Throws ReportError naming the band and object that failed.
    PreparedReport prepare(const ReportTemplate &tpl);

private:
    Lookup m_lookup;
    FileResolver m_files;
    QDateTime m_now;
};

// Height in mm that a text needs at the given width (mm) and font.
qreal measureTextHeight(const QString &text, const QFont &font, qreal widthMm, bool wrap);

} // namespace pos::reports
