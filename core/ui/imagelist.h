#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

namespace pos {

// A list of same-sized images that grids draw into their cells by index.
class TImageList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void add(const QPixmap &pixmap) { m_images.append(pixmap); }
    void clear() { m_images.clear(); }
    int count() const { return int(m_images.size()); }
    QPixmap image(int index) const { return m_images.value(index); }
    int width() const { return m_images.isEmpty() ? 0 : m_images.first().width(); }

private:
    QList<QPixmap> m_images;
};

} // namespace pos
