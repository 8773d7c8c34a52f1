#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QLineEdit;
class SpinArrows;

// The moment at which queued downloads start: a date from a calendar and a time on a 12-hour
// clock ("hh:mm AM"), stepped by the arrows on the field under the caret.
class CScheduleDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog opens on `now`, rounded down to the minute.
    explicit CScheduleDlg(QWidget* parent = nullptr,
                          const QDateTime& now = QDateTime::currentDateTime());

    // The chosen local moment in seconds since 1970; valid after the dialog was accepted.
    qint64 m_time = 0;

    QLineEdit* timeEdit() const { return m_timeEdit; }
    QCalendarWidget* calendar() const { return m_calendar; }
    SpinArrows* spin() const { return m_spin; }

    // The time field's text without the separator and the space: "hhmmAM".
    static QString valueForm(const QString& displayed);
    // The local moment of a date and an hour and minute that may lie out of their ranges.
    static qint64 localMoment(const QDate& date, int hour, int minute);

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog(const QDateTime& now);
    void OnDeltaPos(int delta);
    // Moves the text between the field and m_strTime: true reads the field.
    void UpdateData(bool saveAndValidate);
    QString steppedText(int caret, int delta) const;

    SpinArrows* m_spin;
    QLineEdit* m_timeEdit;
    QString m_strTime;
    QCalendarWidget* m_calendar;
};
