#pragma once
#include <QHash>
#include <QString>
#include <QStringView>

namespace orvanel {

// Field values repeat a great deal in the index files (register codes, names,
// professions, classes). Handing out one implicitly shared copy per distinct
// text keeps the load from allocating, and touching, memory for every field
// of every line: on a large index that is most of its time.
class RepeatSharer {
public:
    // The previous value again when s equals it; suits columns whose lines
    // come grouped (register codes, plate codes, link targets).
    const QString &share(QStringView s) {
        if (s != m_last)
            m_last = s.toString();
        return m_last;
    }

private:
    QString m_last;
};

class StringPool {
public:
    // The reference holds until the next call.
    const QString &intern(QStringView s) {
        auto it = m_pool.constFind(s);
        if (it == m_pool.constEnd()) {
            QString value = s.toString();
            // The key views the value's own characters, which never move.
            it = m_pool.insert(QStringView(value), value);
        }
        return *it;
    }

    // The same, where s lies in line: a field that is the whole line shares
    // the line instead of copying it (a line may run to megabytes).
    const QString &intern(QStringView s, const QString &line) {
        if (s.size() != line.size() || s.data() != line.constData())
            return intern(s);
        auto it = m_pool.constFind(s);
        if (it == m_pool.constEnd())
            it = m_pool.insert(QStringView(line), line);
        return *it;
    }

private:
    QHash<QStringView, QString> m_pool;
};

} // namespace orvanel
