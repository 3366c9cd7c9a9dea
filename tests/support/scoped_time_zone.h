#pragma once

#include <QByteArray>

#include <ctime>

// Sets the TZ of the process for the life of the object, so local-time rules can be tested under
// zones far from UTC.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : _hadZone(qEnvironmentVariableIsSet("TZ"))
        , _previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_hadZone) {
            qputenv("TZ", _previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool _hadZone;
    QByteArray _previous;
};
