#include "gui/platform/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "gui/platform/Modal.h"
#include "res/OptionsStrings.h"

void DataExchange::text(QLineEdit* edit, QString& value) {
    if (skip()) return;
    if (m_saving)
        value = edit->text();
    else
        edit->setText(value);
}

void DataExchange::integer(QLineEdit* edit, int& value) {
    if (skip()) return;
    if (!m_saving) {
        edit->setText(QString::number(value));
        return;
    }
    // Surrounding spaces are accepted, so " 42 " gives 42. An empty field, "12a" or a number too
    // large for int is refused, and value then keeps its old content.
    bool ok = false;
    const int parsed = edit->text().trimmed().toInt(&ok, 10);
    if (!ok) {
        fail(edit, Strings::szEnterInteger);
        return;
    }
    value = parsed;
}

void DataExchange::integerInRange(QLineEdit* edit, int& value, int lowest, int highest,
                                  const QString& message) {
    int parsed = value;
    integer(edit, parsed);
    if (skip() || !m_saving) return;
    if (parsed < lowest || parsed > highest)
        fail(edit, message);
    else
        value = parsed;
}

void DataExchange::check(QAbstractButton* box, int& value) {
    if (skip()) return;
    if (m_saving)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DataExchange::radio(const QList<QAbstractButton*>& group, int& value) {
    if (skip()) return;
    if (m_saving) {
        value = -1;
        for (int i = 0; i < group.size(); ++i)
            if (group[i]->isChecked()) value = i;
        return;
    }
    // Exclusive buttons cannot all be unchecked; a value outside the group shows none checked.
    for (int i = 0; i < group.size(); ++i) {
        const bool exclusive = group[i]->autoExclusive();
        // Lifted for each button in turn and then put back, so that a checked button can be
        // unchecked without another taking its place.
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(i == value);
        group[i]->setAutoExclusive(exclusive);
    }
}

void DataExchange::comboString(QComboBox* combo, QString& value) {
    if (skip()) return;
    if (m_saving) {
        value = combo->currentText();
        return;
    }
    // Without MatchCaseSensitive the comparison ignores case. A list that is not editable keeps
    // its selection when nothing matches.
    const int index = combo->findText(value, Qt::MatchStartsWith);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(value);
}

void DataExchange::fail(QLineEdit* control, const QString& message) {
    m_failed = true;
    m_failedControl = control;
    Modal::messageBox(message, Modal::MbOk | Modal::MbIconExclamation, control->window());
    control->setFocus(Qt::OtherFocusReason);
    control->selectAll();
}
