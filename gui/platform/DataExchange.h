#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// Moves dialog data between members and controls in one direction: into the controls when
// loading, into the members when saving. When saving, an integer field holding other text is
// refused with the standard message, gets the focus, and the rest of the exchange is skipped.
class DataExchange {
public:
    explicit DataExchange(bool saveAndValidate) : m_saving(saveAndValidate) {}

    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }
    // The control whose text was refused.
    QWidget* failedControl() const { return m_failedControl; }

    void text(QLineEdit* edit, QString& value);
    void integer(QLineEdit* edit, int& value);
    // As integer; saving refuses a number outside lowest..highest with `message`.
    void integerInRange(QLineEdit* edit, int& value, int lowest, int highest,
                        const QString& message);
    // A switch: any non-zero value checks the box; saving gives 0 or 1.
    void check(QAbstractButton* box, int& value);
    // The index of the checked button of a group; -1 when none is (or is to be) checked.
    void radio(const QList<QAbstractButton*>& group, int& value);
    // Loading selects the first item that starts with the text, or shows the text as typed.
    void comboString(QComboBox* combo, QString& value);

private:
    bool skip() const { return m_failed; }
    void fail(QLineEdit* control, const QString& message);

    bool m_saving;
    bool m_failed = false;
    QPointer<QWidget> m_failedControl;
};
