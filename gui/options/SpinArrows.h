#pragma once

#include <QWidget>

class QToolButton;

// Two stacked arrow buttons that step a neighbouring field. Neither takes the focus, so the
// field keeps its caret while the user clicks them.
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    // The step asked for, subtracted from the field's value: -1 for the up arrow, +1 for the
    // down arrow.
    void deltaPos(int delta);

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
