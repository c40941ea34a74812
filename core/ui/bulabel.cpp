/*
 * Swaps a label's text colour and the program-wide tooltip base colour while the mouse is inside,
 * and puts both back on leave. Qt's enter, leave and change handlers run the base class first,
 * then the CM methods, which do the swap and call the callbacks that are set. m_inside pairs each
 * save with one restore, and m_settingColor marks the label's own palette writes.
 */
#include "core/ui/bulabel.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>

namespace pos {

namespace {
QColor programHintColor()
{
    return QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
}

void setProgramHintColor(const QColor &color)
{
    // The tooltip palette is shared by the whole program, so other widgets' tips take this colour
    // too until it is put back.
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::All, QPalette::ToolTipBase, color);
    QToolTip::setPalette(p);
}
} // namespace

TBULabel::TBULabel(QWidget *parent)
    : QLabel(parent)
    , ColorOnEnter(QApplication::palette().color(QPalette::Active, QPalette::HighlightedText))
    , HintColor(QApplication::palette().color(QPalette::Inactive, QPalette::ToolTipBase))
    , m_savedFontColor(fontColor())
{
}

TBULabel::TBULabel(const QString &text, QWidget *parent)
    : TBULabel(parent)
{
    setText(text);
}

QColor TBULabel::fontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TBULabel::setFontColor(const QColor &color)
{
    // setPalette delivers PaletteChange to changeEvent before it returns, so the flag must be up
    // around the call; otherwise a hover would be reported as a parent colour change.
    m_settingColor = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    m_settingColor = false;
}

void TBULabel::CMMouseEnter()
{
    // A second enter without a leave must not save again, or the hover colours would be stored as
    // the ones to restore. The callback runs either way.
    if (!m_inside) {
        m_savedHintColor = programHintColor();
        setProgramHintColor(HintColor);
        if (ColorChange) {
            m_savedFontColor = fontColor();
            setFontColor(ColorOnEnter);
        }
        m_inside = true;
    }
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TBULabel::CMMouseLeave()
{
    if (m_inside) {
        setProgramHintColor(m_savedHintColor);
        if (ColorChange)
            setFontColor(m_savedFontColor);
        m_inside = false;
    }
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TBULabel::CMCtl3DChanged()
{
    if (OnCtl3DChanged)
        OnCtl3DChanged(this);
}

void TBULabel::CMParentColorChanged()
{
    if (OnParentColorChange)
        OnParentColorChange(this);
}

void TBULabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    CMMouseEnter();
}

void TBULabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    CMMouseLeave();
}

void TBULabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A palette change that we did not make ourselves comes from the parent.
    if (event->type() == QEvent::PaletteChange && !m_settingColor)
        CMParentColorChanged();
}

} // namespace pos
