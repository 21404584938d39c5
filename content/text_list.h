#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <iterator>

namespace orvanel {

// A list of texts kept as parts of one buffer, 8 bytes an entry: the lines
// of an index file are parts of its text, which is held once. A list may
// also be a column of another, each entry cut from the other's by a rule
// (a field of a line), and then costs nothing an entry. Copies share the
// buffer and the entries. at() hands out a string that shares the buffer
// too (no copy of the characters), so an entry stays valid whatever becomes
// of the list; view() is the same without even that. An empty entry reads
// as a null string.
class TextList {
public:
    class const_iterator;
    // Where an entry lies in a line: a part of it (or nothing).
    using Cut = QStringView (*)(QStringView line);

    TextList() = default;
    // The strings' characters are not copied as long as they share one
    // buffer (the parts of one text); otherwise they are.
    TextList(const QStringList &strings);
    TextList(std::initializer_list<QString> strings);

    // An empty list over text's buffer: parts of text append without a copy.
    static TextList over(const QString &text);
    // An empty list over this list's buffer.
    TextList sharing() const {
        TextList list;
        list.m_text = m_text;
        list.m_whole = m_whole;
        return list;
    }
    // The column of this list that rule cuts from each of its entries.
    TextList column(Cut rule) const;

    qsizetype size() const { return m_spans.size(); }
    qsizetype count() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.isEmpty(); }

    QStringView view(qsizetype i) const {
        const Span s = m_spans.at(i);
        const QStringView entry(m_text.constData() + s.offset, s.size);
        return m_cut ? m_cut(entry) : entry;
    }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    // A null string past either end.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    QString front() const { return first(); }
    QString back() const { return last(); }

    // The first entry equal to s from position from, or -1.
    qsizetype indexOf(QStringView s, qsizetype from = 0) const;
    bool contains(QStringView s) const { return indexOf(s) >= 0; }
    // Characters of every entry together.
    qsizetype textSize() const;

    void reserve(qsizetype n);
    void clear() { *this = TextList(); }
    // A part of this list's buffer (or the first text of a list without one)
    // is appended as a reference into it; any other text is copied.
    void append(const QString &s);
    void append(QStringView part);
    TextList &operator<<(const QString &s) {
        append(s);
        return *this;
    }

    QStringList toStringList() const;

    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const;
    const_iterator cend() const;

    friend bool operator==(const TextList &a, const TextList &b);
    friend bool operator!=(const TextList &a, const TextList &b) { return !(a == b); }
    friend bool operator==(const TextList &a, const QStringList &b);
    friend bool operator!=(const TextList &a, const QStringList &b) { return !(a == b); }
    friend bool operator==(const QStringList &a, const TextList &b) { return b == a; }
    friend bool operator!=(const QStringList &a, const TextList &b) { return !(b == a); }

private:
    struct Span {
        quint32 offset = 0; // from m_text.constData()
        quint32 size = 0;
    };

    // Whether part lies in m_text, and where.
    bool locate(QStringView part, Span &span) const;
    // A column becomes a list of its own entries before it changes.
    void detachColumn();
    // Takes the whole buffer s is a part of, when it has one of its own.
    bool adoptBufferOf(const QString &s);
    void appendCopy(QStringView text);

    // The buffer. When it was taken from a part of another text (m_whole
    // false) it stands for the whole allocation, whose characters are only
    // read through the entries.
    QString m_text;
    bool m_whole = true;
    QList<Span> m_spans;
    Cut m_cut = nullptr; // a column: its entries are cut from the spans
};

class TextList::const_iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = QString;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = QString;

    const_iterator() = default;
    const_iterator(const TextList *list, qsizetype i) : m_list(list), m_i(i) {}

    QString operator*() const { return m_list->at(m_i); }
    QString operator[](qsizetype n) const { return m_list->at(m_i + n); }
    const_iterator &operator++() {
        ++m_i;
        return *this;
    }
    const_iterator operator++(int) {
        const_iterator before = *this;
        ++m_i;
        return before;
    }
    const_iterator &operator--() {
        --m_i;
        return *this;
    }
    const_iterator operator--(int) {
        const_iterator before = *this;
        --m_i;
        return before;
    }
    const_iterator &operator+=(qsizetype n) {
        m_i += n;
        return *this;
    }
    const_iterator &operator-=(qsizetype n) {
        m_i -= n;
        return *this;
    }
    friend const_iterator operator+(const_iterator it, qsizetype n) { return it += n; }
    friend const_iterator operator+(qsizetype n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, qsizetype n) { return it -= n; }
    friend qsizetype operator-(const const_iterator &a, const const_iterator &b) {
        return a.m_i - b.m_i;
    }
    friend bool operator==(const const_iterator &a, const const_iterator &b) {
        return a.m_i == b.m_i;
    }
    friend bool operator!=(const const_iterator &a, const const_iterator &b) {
        return a.m_i != b.m_i;
    }
    friend bool operator<(const const_iterator &a, const const_iterator &b) {
        return a.m_i < b.m_i;
    }
    friend bool operator>(const const_iterator &a, const const_iterator &b) { return b < a; }
    friend bool operator<=(const const_iterator &a, const const_iterator &b) { return !(b < a); }
    friend bool operator>=(const const_iterator &a, const const_iterator &b) { return !(a < b); }

private:
    const TextList *m_list = nullptr;
    qsizetype m_i = 0;
};

inline TextList::const_iterator TextList::begin() const {
    return {this, 0};
}
inline TextList::const_iterator TextList::end() const {
    return {this, size()};
}
inline TextList::const_iterator TextList::cbegin() const {
    return begin();
}
inline TextList::const_iterator TextList::cend() const {
    return end();
}

} // namespace orvanel
