#pragma once

#include <QDialog>

#include <memory>

class QLabel;
namespace Ui { class Tf_msgdlg; }

// The program's message window: no caption text, always on top, centred on
// the screen, the message across the top and one OK button.
class Tf_msgdlg : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_msgdlg(QWidget *parent = nullptr);
    ~Tf_msgdlg() override;

    QLabel *mymsg() const;

    // Creates the window, shows text modally and releases it.
    static void showMessage(const QString &text, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::Tf_msgdlg> ui;
};

// Centres a window on the screen it is on.
void centreOnScreen(QWidget *window);
