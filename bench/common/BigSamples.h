#pragma once

// The settings file with three big samples that the restore-and-save and the keystroke
// benchmarks start from, and its three texts read back for their toolkit floors.

#include "SettingsLocation.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <array>
#include <cstdio>

namespace BigSamples {

inline QString sampleLine(int pane, int line)
{
    return QStringLiteral("Pane %1, line %2: The quick brown fox jumps over the lazy dog")
        .arg(pane)
        .arg(line);
}

// Writes the main section's lines given (CR LF each), then LINES lines a pane.
inline int write(const QString &path, int lines, QByteArrayView mainSection)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("[TfrmMain]\r\n");
    file.write(mainSection.data(), mainSection.size());
    for (int pane = 1; pane <= 3; ++pane) {
        file.write(QStringLiteral("[TfrmMain.Text%1_Lines]\r\nCount=%2\r\n")
                       .arg(pane)
                       .arg(lines)
                       .toUtf8());
        for (int i = 0; i < lines; ++i)
            file.write(QStringLiteral("Item%1=%2\r\n").arg(i).arg(sampleLine(pane, i)).toUtf8());
    }
    return file.error() == QFile::NoError ? 0 : 1;
}

// The three texts as the file holds them, ready before a clock starts.
inline std::array<QString, 3> textsOf(const QByteArray &bytes)
{
    std::array<QString, 3> texts;
    int pane = -1;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("[TfrmMain.Text")) {
            pane = line.at(14) - '1';
        } else if (pane >= 0 && line.startsWith("Item")) {
            QString &text = texts[size_t(pane)];
            if (!text.isEmpty())
                text += u'\n';
            text += QString::fromUtf8(line.sliced(line.indexOf('=') + 1));
        }
    }
    return texts;
}

// Makes the file at path the settings the window reads, from a folder of the given name beside
// it; the copy's path, empty when it could not be made.
inline QString useAsSettings(const QString &path, const QString &folder)
{
    const QString config = QFileInfo(path).absolutePath() + u'/' + folder;
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    QDir().mkpath(config);
    const QString target = settingsFilePath();
    QFile::remove(target);
    return QFile::copy(path, target) ? target : QString();
}

// The programs' command line: "make FILE LINES" writes the file with the main section's lines
// given; "window FILE" and "floor FILE" run the program's two measurements.
inline int main(int argc, char *argv[], QByteArrayView mainSection, int (*window)(const QString &),
                int (*floor)(const QString &))
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s make FILE LINES | window FILE | floor FILE\n", argv[0]);
        return 2;
    }
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == "make")
        return argc > 3 ? write(path, QByteArray(argv[3]).toInt(), mainSection) : 2;
    QApplication app(argc, argv);
    if (mode == "window")
        return window(path);
    if (mode == "floor")
        return floor(path);
    return 2;
}

} // namespace BigSamples
