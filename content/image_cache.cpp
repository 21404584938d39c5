/*
 * An LRU store of bodies: m_entries runs from most to least recently used, and m_index maps each
 * URL to its list node, so find, insert and drop reach an entry without a scan and eviction takes
 * the list's tail.
 */
#include "content/image_cache.h"

namespace orvanel {

ImageCache::ImageCache(qint64 capacityBytes) : m_capacity(capacityBytes) {}

std::optional<QByteArray> ImageCache::find(const QString &url) {
    const auto it = m_index.constFind(url);
    if (it == m_index.constEnd())
        return std::nullopt;
    // splice moves the node to the front without invalidating the iterator kept in m_index.
    m_entries.splice(m_entries.begin(), m_entries, it.value());
    return it.value()->body;
}

void ImageCache::insert(const QString &url, const QByteArray &body) {
    // The old body is dropped first, so its size is not counted twice.
    if (const auto it = m_index.constFind(url); it != m_index.constEnd())
        drop(it.value());
    if (body.size() > m_capacity)
        return;
    while (m_size + body.size() > m_capacity && !m_entries.empty())
        drop(std::prev(m_entries.end()));
    m_entries.push_front({url, body});
    m_index.insert(url, m_entries.begin());
    m_size += body.size();
}

void ImageCache::clear() {
    m_entries.clear();
    m_index.clear();
    m_size = 0;
}

void ImageCache::drop(std::list<Entry>::iterator it) {
    m_size -= it->body.size();
    m_index.remove(it->url);
    m_entries.erase(it);
}

} // namespace orvanel
