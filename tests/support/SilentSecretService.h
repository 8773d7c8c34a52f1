#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

// A Secret Service on the session bus that takes every call and never answers, like a keyring
// waiting for an unlock prompt nobody sees. Serves from construction to destruction.
class SilentSecretService : public QDBusVirtualObject {
public:
    SilentSecretService() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        m_serving =
            bus.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath) &&
            bus.registerService(QStringLiteral("org.freedesktop.secrets"));
    }
    ~SilentSecretService() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QStringLiteral("org.freedesktop.secrets"));
        bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    }

    bool isServing() const { return m_serving; }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override {
        ++calls;
        return true;
    }
    int calls = 0;

private:
    bool m_serving = false;
};
