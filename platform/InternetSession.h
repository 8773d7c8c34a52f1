#pragma once

#include <QString>
#include <atomic>
#include <memory>

class InternetFile;
struct InternetFailure;

struct InternetSessionOptions {
    enum class Access {
        Preconfig,  // the system's settings: the proxy environment variables, as libcurl reads them
        Proxy,      // the one proxy named in `proxy`
    };
    Access access = Access::Preconfig;
    // "host:port", "[v6]:port" or "scheme://host:port" (socks4, socks4a, socks5, socks5h,
    // http, https), used with Access::Proxy
    QString proxy;
    // With Access::Proxy, the hosts that go direct in no_proxy's form; empty: none
    QString noProxy;
    qint64 connectTimeoutMs = 60000;  // 0 or less: no limit
    // The longest time without any byte from the server, headers included; 0 or less: no limit
    qint64 receiveTimeoutMs = 30000;
    bool useLogin = false;
    QString userName;
    QString password;
};

// One internet session of a download run: the proxy, time-outs and credentials for the URLs it
// opens. Used by one thread; only Abort() may be called from another.
class InternetSession {
public:
    explicit InternetSession(InternetSessionOptions options);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    // Opens the URL and returns once the reply's headers have arrived. An HTTP error status
    // (404, 503, ...) still opens: its page is read as data. A failure to resolve, connect, log
    // in or find an FTP file, and a reply that cannot be the file (a redirect without an
    // address, an interim or empty reply, a part not asked for, a refused login, lengths that
    // conflict), give nullptr with the reason and whether another attempt may mend it.
    std::unique_ptr<InternetFile> OpenURL(const QString& url, InternetFailure* failure);
    std::unique_ptr<InternetFile> OpenURL(const QString& url, QString* error = nullptr);
    // As OpenURL, but an HTTP(S) request asks for the data from `from` on at once, with
    // `ifRange` as If-Range when not empty, so a resume that knows its file costs one request.
    // The file then reads from `from` (dataStart()) when the server sent exactly the rest of a
    // file, else from 0 (the whole file, or a plain request made again when the part was not
    // the one asked for or the range could not be satisfied).
    std::unique_ptr<InternetFile> OpenURLFrom(const QString& url, InternetFailure* failure,
                                              qint64 from, const QByteArray& ifRange);

    // Opens the bytes `first` to `last` of an HTTP(S) file with `ifRange` as If-Range (when not
    // empty); the reply is taken as the server sent it, a 206 or a 200 alike, and
    // InternetFile::isPart tells whether it is the part asked for. A part reads no further
    // than the bytes its Content-Range announced.
    std::unique_ptr<InternetFile> OpenRange(const QString& url, qint64 first, qint64 last,
                                            const QByteArray& ifRange, InternetFailure* failure);

    // Makes the open or read under way, and every later one, fail at once.
    void Abort();
    bool aborted() const { return m_aborted.load(); }

    const InternetSessionOptions& options() const { return m_options; }

private:
    bool refusesOpen(InternetFailure* failure) const;

    InternetSessionOptions m_options;
    std::atomic<bool> m_aborted = false;
    struct Private;
    std::unique_ptr<Private> d;
    friend class InternetFile;
};
