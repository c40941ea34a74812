#pragma once

#include "core/reports/exportfilters.h"
#include "core/reports/mailexport.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QLabel;

// The preview's export dialog: which format to export to.
class ReportExportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReportExportDialog(QWidget *parent = nullptr);
    pos::reports::ExportFormat format() const;
    void setFormat(pos::reports::ExportFormat format);

private:
    QComboBox *m_formats;
};

// The e-mail export's questions: server, sender, recipient. OK only with
// settings that can be sent with; the last ones typed are offered again.
class MailExportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MailExportDialog(QWidget *parent = nullptr);
    pos::reports::MailSettings settings() const;
    void setSettings(const pos::reports::MailSettings &settings);
    QLineEdit *serverEdit() const { return m_server; }
    QLineEdit *senderEdit() const { return m_sender; }
    QLineEdit *recipientEdit() const { return m_recipient; }
    void accept() override;

private:
    QLineEdit *m_server, *m_sender, *m_recipient;
    QLabel *m_problem;
};
