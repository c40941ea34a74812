#pragma once

#include <QTimer>
#include <QWidget>

namespace pos {

// A status pane whose text runs from right to left and starts again, so a
// long hint line fits a narrow pane.
class ScrollingText : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollingText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Pixels per step; a step every interval ms.
    void setSpeed(int pixels, int intervalMs);
    bool isRunning() const { return m_timer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void step();

    QString m_text;
    QTimer m_timer;
    static constexpr int kStart = 6;
    int m_x = kStart;
    int m_pixels = 2;
};

} // namespace pos
