#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
namespace Ui { class Tf_myinput; }

// One-line input: the caller sets the prompt in mytxt, shows it modally and
// reads RzEdit1. OK accepts; closing it any other way returns Rejected and
// leaves what was typed.
class Tf_myinput : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_myinput(QWidget *parent = nullptr);
    ~Tf_myinput() override;

    QLabel *mytxt() const;
    QLineEdit *RzEdit1() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::Tf_myinput> ui;
};
