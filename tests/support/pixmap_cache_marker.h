#pragma once

#include <QPixmap>
#include <QPixmapCache>
#include <QString>

// An entry put in Qt's pixmap cache, shrunk to 256 KiB for the test's life: whatever the test
// leaves in the cache pushes the entry out once it passes that size.
class PixmapCacheMarker {
public:
    PixmapCacheMarker()
        : _limit(QPixmapCache::cacheLimit())
    {
        QPixmapCache::setCacheLimit(256);
        QPixmap marker(64, 64);
        marker.fill(Qt::white);
        _inserted = QPixmapCache::insert(key, marker);
    }

    ~PixmapCacheMarker()
    {
        QPixmapCache::remove(key);
        QPixmapCache::setCacheLimit(_limit);
    }

    PixmapCacheMarker(const PixmapCacheMarker&) = delete;
    PixmapCacheMarker& operator=(const PixmapCacheMarker&) = delete;

    bool inserted() const { return _inserted; }

    bool stillCached() const
    {
        QPixmap found;
        return QPixmapCache::find(key, &found);
    }

private:
    inline static const QString key = QStringLiteral("pixmap_cache_marker");
    int _limit;
    bool _inserted = false;
};
