#pragma once

#include <QDialog>

#include <memory>

class QLabel;
namespace Ui { class Tf_zoom; }
namespace pos::db { class Dataset; }

// Full-size view of an item's picture: borderless, centred, the picture
// stretched to the window. A click on it closes the window.
class Tf_zoom : public QDialog
{
    Q_OBJECT
public:
    // qitinfo: the data module's item-picture query; its PICTURE column of
    // the current row is shown each time the window opens.
    explicit Tf_zoom(pos::db::Dataset *qitinfo = nullptr, QWidget *parent = nullptr);
    ~Tf_zoom() override;

    QLabel *im1() const;
    // Shows JPEG data (other image formats are read too); empty data or data
    // that is no picture leaves the window empty.
    void setPicture(const QByteArray &data);
    bool hasPicture() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void im1Click();

    std::unique_ptr<Ui::Tf_zoom> ui;
    pos::db::Dataset *m_qitinfo;
};
