#pragma once
// A small index site held in memory, and the load driven over it.
#include "content/descrambler.h"
#include "content/text_lines.h"
#include "index/index_loader.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <stdexcept>

namespace orvanel::testing {

// Plain lines as the server stores them: scrambled, Windows-1252, CR LF.
inline QByteArray scrambledFile(const QStringList &plainLines) {
    const Descrambler d;
    QByteArray bytes;
    for (const QString &line : plainLines)
        bytes += encodeWindows1252(d.scramble(line)) + "\r\n";
    return bytes;
}

// The seven index files in memory. A file not set arrives empty; a failing
// file throws from the fetcher, as a transfer error would.
class MemorySite {
public:
    void set(const QString &file, const QStringList &plainLines) {
        m_files[file] = scrambledFile(plainLines);
    }
    void setRaw(const QString &file, const QByteArray &bytes) { m_files[file] = bytes; }
    void fail(const QString &file) { m_failing.insert(file); }

    IndexFetcher fetcher() const {
        return [files = m_files, failing = m_failing](const QString &file) {
            if (failing.contains(file))
                throw std::runtime_error("transfer failed");
            return files.value(file);
        };
    }

private:
    QHash<QString, QByteArray> m_files;
    QSet<QString> m_failing;
};

// What the load reported through its hooks, in order.
struct LoadRecord {
    QList<int> amounts;
    QList<int> steps;
    QStringList events; // "versions", "names", "step N"
};

inline void load(IndexData &data, const IndexFetcher &fetcher, LoadRecord *record = nullptr) {
    LoadHooks hooks;
    if (record) {
        hooks.advanceProgress = [record](int amount) { record->amounts.append(amount); };
        hooks.checkVersions = [record] { record->events.append("versions"); };
        hooks.namesFirstState = [record](IndexData &) { record->events.append("names"); };
        hooks.stepDone = [record](int step) {
            record->steps.append(step);
            record->events.append(QStringLiteral("step %1").arg(step));
        };
    }
    AjoutBases(data, fetcher, Descrambler(), hooks);
}

} // namespace orvanel::testing
