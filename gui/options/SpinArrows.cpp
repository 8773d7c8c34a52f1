/*
 * Builds a column of two arrow buttons and turns their clicks into one signal, leaving it to the
 * receiver to decide what a step changes and whether it is allowed.
 */
#include "gui/options/SpinArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "res/StartStrings.h"

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name,
                       const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow down repeats clicked, so one long press sends a series of steps.
    button->setAutoRepeat(true);
    // Each takes half of the height the arrows are given, however small.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(18);
    return button;
}

}  // namespace

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent),
      m_up(makeArrow(this, Qt::UpArrow, QStringLiteral("spinUp"), Strings::szSpinUpTip)),
      m_down(makeArrow(this, Qt::DownArrow, QStringLiteral("spinDown"), Strings::szSpinDownTip)) {
    auto* layout = new QVBoxLayout(this);
    // Without margins or spacing the two buttons share the whole height, which the schedule dialog
    // fixes to that of its time field.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { emit deltaPos(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit deltaPos(+1); });
}
