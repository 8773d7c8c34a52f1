#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

// A text the user sees, kept as its English source and translated (context "Strings") each
// time it is used, so it follows the translation installed at start-up. lupdate finds the
// sources through QT_TRANSLATE_NOOP in the *Strings.h headers.
class TrText {
public:
    explicit constexpr TrText(const char* source) : m_source(source) {}

    QString text() const { return QCoreApplication::translate("Strings", m_source); }
    operator QString() const { return text(); }
    const char* source() const { return m_source; }

    template <typename... Args>
    QString arg(Args&&... args) const {
        return text().arg(std::forward<Args>(args)...);
    }
    bool isEmpty() const { return text().isEmpty(); }
    std::string toStdString() const { return text().toStdString(); }

private:
    const char* m_source;
};

inline QString operator+(const TrText& a, const QString& b) { return a.text() + b; }
inline QString operator+(const QString& a, const TrText& b) { return a + b.text(); }
inline QString operator+(const TrText& a, const TrText& b) { return a.text() + b.text(); }
inline QString operator+(const TrText& a, QChar b) { return a.text() + b; }
inline QString operator+(QChar a, const TrText& b) { return a + b.text(); }
inline QString operator+(const TrText& a, const char* b) { return a.text() + QString::fromUtf8(b); }
inline bool operator==(const QString& a, const TrText& b) { return a == b.text(); }
