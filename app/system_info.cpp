/*
 * Gathers what the About tab shows: the executable's file version from a dedicated ELF section,
 * and memory figures from /proc and getrlimit, turned into labelled texts. readElfFileVersion
 * reads only the ELF header, the section headers, the candidate section names and the matched
 * section. It checks each read against the file size and throws the version-missing error on any
 * failure. Formatting and parsing helpers take their inputs as arguments, and readMemoryFigures
 * and ReadSystemInfo feed them the live values.
 */
#include "app/system_info.h"

#include <QFile>
#include <QRegularExpression>

#include <elf.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace orvanel {

QString versionMissingMessage() {
    return QStringLiteral("Les informations de version de sont pas inclues");
}

namespace {

[[noreturn]] void versionMissing() {
    throw std::runtime_error(versionMissingMessage().toStdString());
}

// Reads a fixed-size record at an offset of the file; only the parts needed
// are read, not the whole executable.
template <typename T> T readAt(QFile &file, quint64 offset) {
    // Written as a subtraction so that offset + sizeof(T) is never computed and cannot overflow;
    // an offset past the end is rejected first.
    if (offset > quint64(file.size()) || quint64(file.size()) - offset < sizeof(T))
        versionMissing();
    T value;
    if (!file.seek(qint64(offset)) ||
        file.read(reinterpret_cast<char *>(&value), sizeof(T)) != qint64(sizeof(T)))
        versionMissing();
    return value;
}

} // namespace

QString readElfFileVersion(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        versionMissing();

    // Only the layout this program is built for: 64-bit, little-endian.
    const auto header = readAt<Elf64_Ehdr>(file, 0);
    // Requires the ELF magic, 64-bit class, little-endian data, section header entries of exactly
    // Elf64_Shdr size, and a section-name table index within the section count.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        versionMissing();

    const auto sectionHeader = [&](quint64 i) {
        return readAt<Elf64_Shdr>(file, header.e_shoff + i * sizeof(Elf64_Shdr));
    };
    const Elf64_Shdr names = sectionHeader(header.e_shstrndx);
    // Sized to the name including its terminating NUL, so the comparison below matches only that
    // exact name and not a longer name that starts with it.
    char wanted[sizeof kVersionSectionName];
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr s = sectionHeader(i);
        // A section whose name cannot hold the whole name within the name table is skipped, not
        // treated as an error.
        if (s.sh_name >= names.sh_size || names.sh_size - s.sh_name < sizeof wanted)
            continue;
        const quint64 nameOffset = names.sh_offset + s.sh_name;
        if (nameOffset > quint64(file.size()) ||
            quint64(file.size()) - nameOffset < sizeof wanted || !file.seek(qint64(nameOffset)) ||
            file.read(wanted, sizeof wanted) != qint64(sizeof wanted))
            continue;
        if (std::memcmp(wanted, kVersionSectionName, sizeof wanted) != 0)
            continue;
        // A NOBITS section has no bytes in the file, and four 16-bit numbers need 8 bytes.
        if (s.sh_type == SHT_NOBITS || s.sh_size < 4 * sizeof(quint16))
            versionMissing();
        const auto numbers = readAt<std::array<quint16, 4>>(file, s.sh_offset);
        QStringList parts;
        for (const quint16 n : numbers)
            parts << QString::number(n);
        return parts.join(u'.');
    }
    // Reached when no section has the name.
    versionMissing();
}

QString GetVersionText() {
    return readElfFileVersion(QStringLiteral("/proc/self/exe"));
}

QString formatMebibytes(double bytes, const QLocale &locale) {
    // For example, 12345.67 MiB rounds to 12345.7, which is 10000 or more, so it is rounded to
    // 12346 and printed "12346.0".
    const double mebibytes = bytes / 1024.0 / 1024.0;
    // Five significant digits leave one decimal up to 9999.9, none from there.
    double rounded = std::round(mebibytes * 10.0) / 10.0;
    if (std::fabs(rounded) >= 10000.0)
        rounded = std::round(mebibytes);

    QString text;
    // The 2^47-byte default address space is 134217728 MiB, at least 100000, so it is printed in
    // exponent form as 1.3422E+08.
    if (std::fabs(rounded) >= 100000.0) {
        text = QString::number(mebibytes, 'E', 4); // 1.3422E+08
    } else {
        text = QString::number(rounded, 'f', 1);
    }
    // QString::number always writes '.', so the locale's separator is swapped in, for example ','
    // in French; this also applies to the exponent form.
    text.replace(u'.', locale.decimalPoint());
    return text;
}

QString findAvailableVersion(const QStringList &lines) {
    for (const QString &line : lines) {
        const qsizetype slash = line.indexOf(u'/');
        if (slash < 0)
            continue;
        if (QStringView(line).left(slash) == u"orvanel")
            return line.mid(slash + 1);
    }
    return QString();
}

std::optional<quint64> procFieldBytes(const QString &text, const QString &key) {
    // The escaped key is anchored at a line start in multiline mode, so only a whole field name
    // matches: "MemTotal:  16318480 kB" gives 16318480 × 1024 = 16710123520 bytes.
    const QRegularExpression field(QStringLiteral("^") + QRegularExpression::escape(key) +
                                       QStringLiteral(":\\s*(\\d+)\\s*kB\\s*$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = field.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint64 kib = m.captured(1).toULongLong(&ok);
    // A number too large for 64 bits fails the conversion and gives no value.
    if (!ok)
        return std::nullopt;
    return kib * 1024;
}

int memoryLoadPercent(quint64 total, quint64 available) {
    // A zero total or an available amount of at least the total gives 0, which also avoids
    // dividing by zero. For example, 16 GiB total and 10 GiB available gives 37.5, rounded to 38.
    if (total == 0 || available >= total)
        return 0;
    return int(std::lround(double(total - available) * 100.0 / double(total)));
}

namespace {
QString readProcFile(const char *path) {
    QFile f(QString::fromLatin1(path));
    // /proc files report a size of 0: read until the end.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(f.readAll());
}
} // namespace

MemoryFigures readMemoryFigures() {
    MemoryFigures m;
    const QString meminfo = readProcFile("/proc/meminfo");
    // A missing field counts as 0, and the load then comes out as 0.
    m.physicalTotal = procFieldBytes(meminfo, QStringLiteral("MemTotal")).value_or(0);
    m.physicalAvailable = procFieldBytes(meminfo, QStringLiteral("MemAvailable")).value_or(0);
    m.memoryLoad = memoryLoadPercent(m.physicalTotal, m.physicalAvailable);

    // The process's address space: its limit when one is set, else the
    // 47-bit user space of x86-64 Linux.
    m.virtualTotal = quint64(1) << 47;
    rlimit limit{};
    // An unlimited limit keeps the default address-space size.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        m.virtualTotal = limit.rlim_cur;
    const quint64 used =
        procFieldBytes(readProcFile("/proc/self/status"), QStringLiteral("VmSize")).value_or(0);
    // Usage at or above the total gives 0 available instead of an unsigned wrap-around.
    m.virtualAvailable = used < m.virtualTotal ? m.virtualTotal - used : 0;
    return m;
}

SystemInfoTexts systemInfoTexts(const QString &versionText, const MemoryFigures &figures,
                                const QLocale &locale) {
    SystemInfoTexts t;
    t.version = QStringLiteral("Version : ") + versionText;
    t.load = QString::number(figures.memoryLoad) + QStringLiteral(" %");
    t.physical = formatMebibytes(double(figures.physicalAvailable), locale) +
                 QStringLiteral(" / ") + formatMebibytes(double(figures.physicalTotal), locale) +
                 QStringLiteral(" Mo");
    t.virt = formatMebibytes(double(figures.virtualAvailable), locale) + QStringLiteral(" / ") +
             formatMebibytes(double(figures.virtualTotal), locale) + QStringLiteral(" Mo");
    return t;
}

SystemInfoTexts ReadSystemInfo() {
    // Uses the default QLocale for the decimal separator.
    return systemInfoTexts(GetVersionText(), readMemoryFigures());
}

} // namespace orvanel
