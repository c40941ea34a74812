/*
 * Two small dialogs asked before a report is exported. One offers the formats of exportFormats()
 * and returns the chosen one; the other collects the mail settings, closes with OK only when
 * checkMailSettings() finds no problem, and keeps the accepted settings in lastMail for the next
 * dialog of the same run.
 */
#include "core/ui/reportexportdialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// What was typed last, for the next report sent in this run.
pos::reports::MailSettings lastMail;
} // namespace

ReportExportDialog::ReportExportDialog(QWidget *parent) : QDialog(parent), m_formats(new QComboBox)
{
    setWindowTitle(tr("Export"));
    // The format's number goes along as item data and format() reads that, so the order and the
    // translation of the captions do not matter.
    for (const pos::reports::ExportFormatInfo &info : pos::reports::exportFormats())
        m_formats->addItem(tr(info.caption.toUtf8().constData()), int(info.format));
    auto *form = new QFormLayout;
    form->addRow(tr("Format:"), m_formats);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

pos::reports::ExportFormat ReportExportDialog::format() const
{
    return pos::reports::ExportFormat(m_formats->currentData().toInt());
}

void ReportExportDialog::setFormat(pos::reports::ExportFormat format)
{
    // findData() gives -1 for a format that is not in the list, which leaves the box with nothing
    // chosen.
    m_formats->setCurrentIndex(m_formats->findData(int(format)));
}

MailExportDialog::MailExportDialog(QWidget *parent)
    : QDialog(parent), m_server(new QLineEdit), m_sender(new QLineEdit), m_recipient(new QLineEdit), m_problem(new QLabel)
{
    setWindowTitle(tr("Send by e-mail"));
    m_problem->setStyleSheet(QStringLiteral("color:#b00000"));
    m_problem->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("Mail server:"), m_server);
    form->addRow(tr("From:"), m_sender);
    form->addRow(tr("To:"), m_recipient);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Send"));
    // accept() is virtual, so this connection reaches the override below and with it the check of
    // the settings.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    setSettings(lastMail);
}

pos::reports::MailSettings MailExportDialog::settings() const
{
    pos::reports::MailSettings s;
    s.server = m_server->text().trimmed();
    s.sender = m_sender->text().trimmed();
    s.recipient = m_recipient->text().trimmed();
    return s;
}

void MailExportDialog::setSettings(const pos::reports::MailSettings &s)
{
    m_server->setText(s.server);
    m_sender->setText(s.sender);
    m_recipient->setText(s.recipient);
}

// An empty text from checkMailSettings() means the settings will do. Otherwise the text is shown
// and the dialog stays open, since QDialog::accept() is not reached.
void MailExportDialog::accept()
{
    const QString problem = pos::reports::checkMailSettings(settings());
    m_problem->setText(problem);
    if (!problem.isEmpty())
        return;
    lastMail = settings();
    QDialog::accept();
}
