#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include <list>
#include <optional>

namespace orvanel {

// JPEG bodies kept in memory for the rest of the run, keyed by URL, so that a
// rebuilt grid or a detail view shows them without asking the server again.
// Bounded: when a new body would pass the capacity, the least recently used
// ones go first. Nothing is written to disk. Not thread-safe (UI thread only).
class ImageCache {
public:
    static constexpr qint64 kDefaultCapacity = 64LL * 1024 * 1024;

    explicit ImageCache(qint64 capacityBytes = kDefaultCapacity);

    // The body kept for the URL, made the most recently used; nothing if absent.
    std::optional<QByteArray> find(const QString &url);
    // Keeps the body as the most recently used (replacing one under the same
    // URL). A body larger than the whole capacity is not kept.
    void insert(const QString &url, const QByteArray &body);
    bool contains(const QString &url) const { return m_index.contains(url); } // order untouched
    void clear();

    qint64 capacity() const { return m_capacity; }
    qint64 sizeBytes() const { return m_size; } // sum of the bodies' sizes
    int count() const { return int(m_index.size()); }

private:
    struct Entry {
        QString url;
        QByteArray body;
    };
    void drop(std::list<Entry>::iterator it);

    qint64 m_capacity;
    qint64 m_size = 0;
    std::list<Entry> m_entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace orvanel
