/*
 * Keeps one QString, m_text, and a list of spans (offset and size) into it, so lines read from one
 * buffer need no allocation each. append reuses a span when the string already lies inside m_text,
 * and adopts the string's whole buffer when the list has none yet. Otherwise it copies the string
 * into a buffer of the list's own. at hands an entry out as a QString sharing that buffer. column
 * attaches a Cut rule, and detachColumn, run before any change, turns the entries it yields into
 * plain spans and drops the rule.
 */
#include "content/text_list.h"

#include "content/text_lines.h"

#include <limits>

namespace orvanel {

TextList::TextList(const QStringList &strings) {
    reserve(strings.size());
    for (const QString &s : strings)
        append(s);
}

TextList::TextList(std::initializer_list<QString> strings) {
    reserve(qsizetype(strings.size()));
    for (const QString &s : strings)
        append(s);
}

TextList TextList::over(const QString &text) {
    TextList list;
    list.m_text = text;
    return list;
}

TextList TextList::column(Cut rule) const {
    TextList list(*this);
    list.detachColumn();
    list.m_cut = rule;
    return list;
}

QString TextList::at(qsizetype i) const {
    const QStringView entry = view(i);
    Span s;
    if (entry.isEmpty())
        return QString();
    // The copied DataPointer adds a reference and is then narrowed to the entry's span. An entry
    // outside m_text, or a list with no allocated buffer, is copied instead.
    QString::DataPointer part(m_text.data_ptr()); // one more reference to the buffer
    if (!part.d_ptr() || !locate(entry, s))
        return entry.toString(); // text the list does not own a reference to
    part.ptr = const_cast<char16_t *>(m_text.data_ptr().data()) + s.offset;
    part.size = s.size;
    return QString(std::move(part));
}

qsizetype TextList::indexOf(QStringView s, qsizetype from) const {
    for (qsizetype i = qMax<qsizetype>(from, 0); i < size(); ++i)
        if (view(i) == s)
            return i;
    return -1;
}

qsizetype TextList::textSize() const {
    qsizetype total = 0;
    for (qsizetype i = 0; i < size(); ++i)
        total += view(i).size();
    return total;
}

void TextList::detachColumn() {
    if (!m_cut)
        return;
    QList<Span> own;
    own.reserve(m_spans.size());
    for (qsizetype i = 0; i < size(); ++i) {
        Span s;
        const QStringView entry = view(i);
        // A rule cuts within its line; anything else is taken as empty.
        if (!entry.isEmpty())
            locate(entry, s);
        own.append(s);
    }
    m_spans = std::move(own);
    m_cut = nullptr;
}

void TextList::reserve(qsizetype n) {
    detachColumn();
    m_spans.reserve(n);
    // A full-scale column fills megabytes at once.
    adviseLargePages(m_spans.constData(), m_spans.capacity() * qsizetype(sizeof(Span)));
}

bool TextList::locate(QStringView part, Span &span) const {
    const char16_t *begin = m_text.data_ptr().data();
    const char16_t *p = part.utf16();
    if (m_text.isNull() || p < begin || p + part.size() > begin + m_text.size())
        return false;
    // Offsets and sizes are 32-bit, which is why adoptBufferOf refuses a larger buffer.
    span = {quint32(p - begin), quint32(part.size())};
    return true;
}

// Takes the whole allocated block, from its start through its capacity, so any string in that
// block, not only s, can be located later. m_whole is set to false because the buffer is another
// text's.
bool TextList::adoptBufferOf(const QString &s) {
    QString::DataPointer whole(s.data_ptr());
    if (!whole.d_ptr())
        return false;
    const qsizetype capacity = whole.allocatedCapacity();
    if (capacity > qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    whole.ptr -= whole.freeSpaceAtBegin();
    whole.size = capacity;
    m_text = QString(std::move(whole));
    m_whole = false;
    return true;
}

void TextList::appendCopy(QStringView text) {
    detachColumn();
    // Before the first copy into a borrowed buffer, every entry is copied in order into a new
    // buffer sized for them and the new text, and each span's offset is rewritten.
    if (!m_whole) {
        // The buffer is another text's: the entries move to a buffer of their own.
        QString own;
        own.reserve(textSize() + text.size());
        for (Span &s : m_spans) {
            const QStringView v(m_text.constData() + s.offset, s.size);
            s.offset = quint32(own.size());
            own.append(v);
        }
        m_text = std::move(own);
        m_whole = true;
    }
    Q_ASSERT(m_text.size() + text.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    const auto offset = quint32(m_text.size());
    m_text.append(text); // detaches first when parts of the buffer were handed out
    m_spans.append({offset, quint32(text.size())});
}

void TextList::append(const QString &s) {
    detachColumn();
    if (s.isEmpty()) {
        m_spans.append(Span());
        return;
    }
    Span span;
    // A string inside m_text becomes a span. A list with no buffer yet adopts s's buffer and
    // locates s again. In any other case span stays empty and s is copied.
    if (!locate(s, span) && m_text.isNull() && adoptBufferOf(s))
        locate(s, span);
    if (span.size == 0) {
        appendCopy(s);
        return;
    }
    m_spans.append(span);
}

void TextList::append(QStringView part) {
    detachColumn();
    Span span;
    // Unlike the QString overload, a view never has its buffer adopted.
    if (part.isEmpty())
        m_spans.append(Span());
    else if (locate(part, span))
        m_spans.append(span);
    else
        appendCopy(part);
}

QStringList TextList::toStringList() const {
    QStringList strings;
    strings.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        strings.append(at(i));
    return strings;
}

bool operator==(const TextList &a, const TextList &b) {
    // Entries are compared as views, so a shared entry equals a copied one of the same text, and a
    // null entry equals an empty one.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.view(i) != b.view(i))
            return false;
    return true;
}

bool operator==(const TextList &a, const QStringList &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.view(i) != b[i])
            return false;
    return true;
}

} // namespace orvanel
