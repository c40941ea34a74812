#pragma once

#include "core/db/currency.h"

#include <QDialog>

#include <memory>

class QLabel;
class NumericEdit;
namespace Ui { class Tf_mycompany; }

// Amount entry for external-company lines, created once at start-up and
// kept. Every showing starts at 0 with the text selected; Label2 echoes the
// amount as "#,0;-#,0".
class Tf_mycompany : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_mycompany(QWidget *parent = nullptr);
    ~Tf_mycompany() override;

    NumericEdit *RzNumericEdit1() const;
    QLabel *Label2() const;
    // The amount typed, four places.
    pos::Currency amount() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void echo(pos::Currency value);

    std::unique_ptr<Ui::Tf_mycompany> ui;
};

// The one amount dialog of the running program (set at start-up).
extern Tf_mycompany *f_mycompany;
