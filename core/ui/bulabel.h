#pragma once

#include "core/notifyevent.h"

#include <QColor>
#include <QLabel>

namespace pos {

// A label that takes another font colour and the program's tooltip colour
// while the mouse is over it, and reports the mouse entering and leaving.
class TBULabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorOnEnter MEMBER ColorOnEnter)
    Q_PROPERTY(bool ColorChange MEMBER ColorChange)
    Q_PROPERTY(QColor HintColor MEMBER HintColor)

public:
    explicit TBULabel(QWidget *parent = nullptr);
    explicit TBULabel(const QString &text, QWidget *parent = nullptr);

    QColor ColorOnEnter;
    bool ColorChange = true;
    QColor HintColor;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnCtl3DChanged;
    TNotifyEvent OnParentColorChange;

    // The notifications; enterEvent, leaveEvent and palette changes call
    // them, tests may call them directly.
    void CMMouseEnter();
    void CMMouseLeave();
    void CMCtl3DChanged();
    void CMParentColorChanged();

    bool isInside() const { return m_inside; }
    QColor fontColor() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setFontColor(const QColor &color);

    QColor m_savedFontColor;
    QColor m_savedHintColor;
    bool m_inside = false;
    bool m_settingColor = false;
};

} // namespace pos
