#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace orvanel {

// Name of the executable's section that carries the four-part file version
// (four 16-bit numbers: major, minor, patch, build).
inline constexpr char kVersionSectionName[] = ".orvanel_version";

// "Les informations de version de sont pas inclues": the file has no
// readable version section.
QString versionMissingMessage();

// Reads the version section of an ELF file and formats it "a.b.c.d".
// Throws std::runtime_error(versionMissingMessage()) when the file cannot be
// read, is no ELF file or has no such section.
QString readElfFileVersion(const QString &path);
// The version of the running executable.
QString GetVersionText();

// A byte count in mebibytes as the About tab writes it: at most five
// significant digits and one decimal (halves away from zero), fixed with one
// decimal and the locale's decimal separator, no grouping; beyond five
// digits before the separator, exponent notation.
QString formatMebibytes(double bytes, const QLocale &locale = QLocale());

// The version offered for "orvanel" in the available-versions list: what
// follows the first "/" of the first line whose key before it is exactly
// "orvanel". Empty when no line matches.
QString findAvailableVersion(const QStringList &lines);

struct MemoryFigures {
    quint64 physicalTotal = 0;
    quint64 physicalAvailable = 0;
    int memoryLoad = 0; // percent of physical memory in use
    quint64 virtualTotal = 0;
    quint64 virtualAvailable = 0;
};

// A "Key:   1234 kB" field of /proc/meminfo or /proc/self/status, in bytes.
std::optional<quint64> procFieldBytes(const QString &text, const QString &key);
// Percent in use, 0..100, rounded to the nearest.
int memoryLoadPercent(quint64 total, quint64 available);
// The machine and the process as they stand.
MemoryFigures readMemoryFigures();

struct SystemInfoTexts {
    QString version;  // "Version : 0.1.0.0"
    QString load;     // "37 %"
    QString physical; // "available / total Mo"
    QString virt;     // "available / total Mo"
};
SystemInfoTexts systemInfoTexts(const QString &versionText, const MemoryFigures &figures,
                                const QLocale &locale = QLocale());
// Throws like GetVersionText.
SystemInfoTexts ReadSystemInfo();

} // namespace orvanel
