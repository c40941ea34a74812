#pragma once

#include <QPixmap>
#include <QWidget>

namespace pos {

// A frame that paints a picture stretched over its whole area, behind its
// children; without a picture it paints the program's own background.
class PictureFrame : public QWidget
{
    Q_OBJECT
public:
    explicit PictureFrame(QWidget *parent = nullptr);

    // Loads a picture file; false (and the picture unchanged) when the file
    // cannot be read as a picture.
    bool loadPicture(const QString &fileName);
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace pos
