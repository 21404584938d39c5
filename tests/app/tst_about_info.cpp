/*
 * Tests the About-box helpers through Qt Test data tables: locale-aware formatting of mebibyte
 * figures, picking this program's version out of a versions list, reading the version from an ELF
 * section of this executable or of broken files, parsing meminfo-style text, computing the memory
 * load percentage and building the display texts. Each `_data` slot feeds rows to the slot of the
 * same name without the suffix. Everything is checked on fixed inputs except
 * `figuresOfThisMachine` and `versionOfThisExecutable`, which read the running system and binary.
 */
#include "app/system_info.h"

#include "deployment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <elf.h>

#include <cstring>
#include <stdexcept>

using namespace orvanel;

class TestAboutInfo : public QObject {
    Q_OBJECT
private slots:
    void mebibytes_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("mebibytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr 8056.24") << "fr_FR" << 8056.24 << "8056,2";
        // From five integer digits the decimal is rounded away but still printed as ",0": 16306.7
        // becomes 16307,0.
        QTest::newRow("fr five digits lose the decimal") << "fr_FR" << 16306.7 << "16307,0";
        QTest::newRow("fr one decimal at most") << "fr_FR" << 512.04 << "512,0";
        QTest::newRow("fr half away from zero") << "fr_FR" << 0.25 << "0,3";
        // One-decimal rounding carries 9999.96 to 10000.0, so the five-digit rule then applies.
        QTest::newRow("fr 9999.96 rounds into five digits") << "fr_FR" << 9999.96 << "10000,0";
        QTest::newRow("fr no grouping") << "fr_FR" << 99999.4 << "99999,0";
        // 134217728 MiB has nine integer digits, so the figure switches to four-decimal exponent
        // form.
        QTest::newRow("fr six digits: exponent") << "fr_FR" << 134217728.0 << "1,3422E+08";
        // 99999.6 rounds to 100000, six digits, so it too takes the exponent form.
        QTest::newRow("fr rounds up to six digits: exponent") << "fr_FR" << 99999.6 << "1,0000E+05";
        QTest::newRow("en 8056.24") << "en_US" << 8056.24 << "8056.2";
        QTest::newRow("en 16306.7") << "en_US" << 16306.7 << "16307.0";
        QTest::newRow("en exponent") << "en_US" << 134217728.0 << "1.3422E+08";
        QTest::newRow("zero") << "fr_FR" << 0.0 << "0,0";
    }
    void mebibytes() {
        QFETCH(QString, locale);
        QFETCH(double, mebibytes);
        QFETCH(QString, expected);
        // The rows are given in mebibytes but formatMebibytes takes bytes, hence the
        // multiplication by 1024 twice.
        QCOMPARE(formatMebibytes(mebibytes * 1024.0 * 1024.0, QLocale(locale)), expected);
    }

    void availableVersion_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first matching line wins")
            << QStringList{"autre/1.0", "orvanel/3.5.0.0", "orvanel/3.6.0.0"} << "3.5.0.0";
        QTest::newRow("key differs in case") << QStringList{"Orvanel/3.5.0.0"} << "";
        QTest::newRow("leading space") << QStringList{" orvanel/3.5.0.0"} << "";
        QTest::newRow("longer key") << QStringList{"orvanel2/3.5", "xorvanel/1"} << "";
        QTest::newRow("only the first slash separates")
            << QStringList{"orvanel/3.5/beta"} << "3.5/beta";
        // The first line with the key decides even when its version is empty, so the later valid
        // line is never reached.
        QTest::newRow("empty version ends the search")
            << QStringList{"orvanel/", "orvanel/3.6.0.0"} << "";
        QTest::newRow("line without slash is skipped")
            << QStringList{"orvanel", "orvanel/3.6.0.0"} << "3.6.0.0";
        QTest::newRow("empty list") << QStringList{} << "";
    }
    void availableVersion() {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(findAvailableVersion(lines), expected);
    }

    void versionOfThisExecutable() {
        // Both the compiled-in text and the version section of the running test binary must equal
        // the build's version macro.
        QCOMPARE(GetVersionText(), QStringLiteral(ORVANEL_FILE_VERSION));
        QCOMPARE(readElfFileVersion(QCoreApplication::applicationFilePath()),
                 QStringLiteral(ORVANEL_FILE_VERSION));
    }

    void fileWithoutVersion_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("ELF file without the section") << "elf";
        QTest::newRow("not an ELF file") << "text";
        QTest::newRow("cut-off copy of this executable") << "truncated";
        QTest::newRow("missing file") << "missing";
    }
    void fileWithoutVersion() {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QString path = dir.filePath("file");
        QByteArray bytes;
        if (what == "elf") {
            QFile self(QCoreApplication::applicationFilePath());
            QVERIFY(self.open(QIODevice::ReadOnly));
            bytes = self.readAll();
            // Rename the section in the section-name table: same file otherwise.
            Elf64_Ehdr header;
            std::memcpy(&header, bytes.constData(), sizeof header);
            Elf64_Shdr names;
            std::memcpy(&names,
                        bytes.constData() + header.e_shoff + header.e_shstrndx * sizeof names,
                        sizeof names);
            // The name is searched with its terminating NUL from the table's start, so a longer
            // name that merely begins with it is not taken.
            const qsizetype at =
                bytes.indexOf(QByteArray(kVersionSectionName) + '\0', qsizetype(names.sh_offset));
            // Guards that the match lies inside the section-name table before it is edited.
            QVERIFY(at > 0 && quint64(at) < names.sh_offset + names.sh_size);
            // Changing one character of the name leaves every offset and size intact, so only the
            // section lookup fails.
            bytes[at + 1] = 'X';
        } else if (what == "text") {
            bytes = "orvanel/3.5.0.0\n";
        } else if (what == "truncated") {
            QFile self(QCoreApplication::applicationFilePath());
            QVERIFY(self.open(QIODevice::ReadOnly));
            // 200 bytes keep the ELF header but cut off the section headers it points to.
            bytes = self.read(200);
        } else {
            // No bytes are written for this case, so the path names a file that does not exist.
            path = dir.filePath("absent");
        }
        if (!bytes.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        // All four cases must throw a std::runtime_error with the same French message.
        try {
            readElfFileVersion(path);
            QFAIL("no error raised");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Les informations de version de sont pas inclues"));
        }
    }

    void procFields() {
        const QString meminfo = "MemTotal:       16303456 kB\nMemFree:  1000 kB\n"
                                "MemAvailable:    8249592 kB\n";
        QCOMPARE(procFieldBytes(meminfo, "MemTotal").value(), quint64(16303456) * 1024);
        QCOMPARE(procFieldBytes(meminfo, "MemAvailable").value(), quint64(8249592) * 1024);
        // "Mem" is only a prefix of the real field names, so it must match nothing; values are in
        // kB and come back multiplied by 1024.
        QVERIFY(!procFieldBytes(meminfo, "Mem").has_value());
        QVERIFY(!procFieldBytes(meminfo, "VmSize").has_value());
    }

    void memoryLoad_data() {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<int>("load");
        QTest::newRow("37 %") << quint64(1000) << quint64(630) << 37;
        // 625 available of 1000 leaves 37.5 % used, which rounds up to 38.
        QTest::newRow("rounded") << quint64(1000) << quint64(625) << 38;
        QTest::newRow("all free") << quint64(1000) << quint64(1000) << 0;
        QTest::newRow("all used") << quint64(1000) << quint64(0) << 100;
        // A zero total must give 0 rather than dividing by it.
        QTest::newRow("unknown total") << quint64(0) << quint64(0) << 0;
    }
    void memoryLoad() {
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(int, load);
        QCOMPARE(memoryLoadPercent(total, available), load);
    }

    void texts() {
        MemoryFigures m;
        m.physicalAvailable = quint64(8056.24 * 1048576);
        m.physicalTotal = quint64(16306.7 * 1048576);
        m.memoryLoad = 51;
        // 2^47 bytes is 134217728 MiB; minus 512 MiB, available is 134217216 MiB, and both print
        // as 1,3422E+08.
        m.virtualTotal = quint64(1) << 47;
        m.virtualAvailable = m.virtualTotal - quint64(512) * 1048576;
        const SystemInfoTexts t = systemInfoTexts("3.4.0.0", m, QLocale("fr_FR"));
        QCOMPARE(t.version, QStringLiteral("Version : 3.4.0.0"));
        QCOMPARE(t.load, QStringLiteral("51 %"));
        QCOMPARE(t.physical, QStringLiteral("8056,2 / 16307,0 Mo"));
        QCOMPARE(t.virt, QStringLiteral("1,3422E+08 / 1,3422E+08 Mo"));
        QCOMPARE(systemInfoTexts("3.4.0.0", m, QLocale("en_US")).physical,
                 QStringLiteral("8056.2 / 16307.0 Mo"));
    }

    // Figures of the real machine vary, so only their bounds and ordering are checked.
    void figuresOfThisMachine() {
        const MemoryFigures m = readMemoryFigures();
        QVERIFY(m.physicalTotal > 0);
        QVERIFY(m.physicalAvailable <= m.physicalTotal);
        QVERIFY(m.memoryLoad >= 0 && m.memoryLoad <= 100);
        QVERIFY(m.virtualTotal > 0);
        // This process is using some of its address space.
        QVERIFY(m.virtualAvailable < m.virtualTotal);
    }
};

QTEST_GUILESS_MAIN(TestAboutInfo)
#include "tst_about_info.moc"
