// Writing and reading back three text lists through the settings file layer, as a save and the
// next start do (the save writes over what the last start read), against the same bytes written
// with the same sync and rename and read back through a plain file. Each size runs both side by
// side: a warm-up round, then rounds that rotate which one goes first; medians are printed with
// their ratio and the cost per line. Every run also pays a fixed cost (opening, syncing and
// renaming the file), which weighs most on the smallest sizes, so the lists are first run empty
// too, and the cost each line adds over that is printed as well: linear work adds the same at
// every size.
//
// With --strings, a third side reads the plain file's bytes into the lists' strings too, one
// QString a line as a plain reader would: the caller of the layer gets those strings, the plain
// file's side does not build them. Its time and the layer's ratio to it are printed last.
//
// Usage: bench_settings_file [--strings] [ROUNDS] [LINES...]
//        (default 11 rounds, 10000 30000 100000 300000)

#include "IniFile.h"
#include "TextList.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const QStringList listSections{QStringLiteral("TfrmMain.Text1_Lines"),
                               QStringLiteral("TfrmMain.Text3_Lines"),
                               QStringLiteral("TfrmMain.Text2_Lines")};

QStringList sampleLines(qsizetype count)
{
    QStringList lines;
    lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString line = QStringLiteral("Line %1: The quick brown fox jumps over the lazy dog");
        lines.append(i % 10 == 0 ? QStringLiteral("    ") + line.arg(i) : line.arg(i));
    }
    return lines;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "bench_settings_file: %s\n", what);
        std::exit(1);
    }
}

// Dates the file back an hour: the next start reads a file written at an earlier session.
void makeOld(const QString &path)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    check(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0, "utimensat");
}

// The layer as the program uses it: a save over what the last start read (read again only if
// the file changed on disk), then the next start, which reads the file and its three lists.
void throughLayer(const QString &path, const QStringList &lines, std::optional<IniFile> &kept)
{
    if (!kept || !kept->isUnchangedOnDisk())
        kept.emplace(path);
    IniFile &writer = *kept;
    writer.writeString(QStringLiteral("TfrmMain"), QStringLiteral("Visible"), QStringLiteral("0"));
    for (const QString &section : listSections)
        writeTextList(writer, section, lines);
    check(writer.commit(), "commit failed");
    makeOld(path);
    kept.emplace(path);
    for (const QString &section : listSections) {
        const auto read = readTextList(*kept, section);
        check(read.value_or(QStringList()).size() == lines.size(), "list read back short");
    }
}

// The floor: the same bytes through QSaveFile (a temporary file, a sync, a rename), then read.
QByteArray throughPlainFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile writer(path);
    check(writer.open(QIODevice::WriteOnly) && writer.write(bytes) == bytes.size() &&
              writer.flush() && ::fsync(writer.handle()) == 0 && writer.commit(),
          "plain write failed");
    QFile reader(path);
    check(reader.open(QIODevice::ReadOnly), "plain read failed");
    QByteArray read = reader.readAll();
    check(read.size() == bytes.size(), "plain read failed");
    return read;
}

// The plain file's bytes as the lists a caller gets: each item's value after its "=", one QString
// a line, a new list at each section.
void splitIntoLists(const QByteArray &bytes, qsizetype lines)
{
    std::vector<QStringList> lists;
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    while (at < end) {
        const void *found = std::memchr(at, '\n', size_t(end - at));
        const char *const stop = found ? static_cast<const char *>(found) : end;
        const QByteArrayView line(at, stop > at && stop[-1] == '\r' ? stop - 1 : stop);
        at = stop + 1;
        if (line.startsWith('[')) {
            lists.emplace_back();
            lists.back().reserve(lines);
        } else if (line.startsWith("Item") && !lists.empty()) {
            lists.back().append(QString::fromUtf8(line.sliced(line.indexOf('=') + 1)));
        }
    }
    qsizetype total = 0;
    for (const QStringList &list : lists)
        total += list.size();
    check(total == 3 * lines, "plain lists read back short");
}

double millisecondsOf(const std::function<void()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool withStrings = arguments.removeAll(QStringLiteral("--strings")) > 0;
    int rounds = 11;
    std::vector<qsizetype> sizes;
    if (!arguments.isEmpty())
        rounds = std::max(1, arguments.takeFirst().toInt());
    for (const QString &argument : arguments)
        sizes.push_back(argument.toLongLong());
    if (sizes.empty())
        sizes = {10000, 30000, 100000, 300000};

    sizes.insert(sizes.begin(), 0);

    const QTemporaryDir folder;
    check(folder.isValid(), "no temporary folder");
    const QString layerPath = folder.filePath(QStringLiteral("layer.INI"));
    const QString plainPath = folder.filePath(QStringLiteral("plain.INI"));
    std::printf("%8s %12s %12s %7s %14s %14s %14s%s\n", "lines", "layer ms", "plain ms", "ratio",
                "layer ns/line", "plain ns/line", "layer added",
                withStrings ? "   strings ms  /strings" : "");
    double layerEmpty = 0;
    for (const qsizetype size : sizes) {
        const QStringList lines = sampleLines(size);
        std::optional<IniFile> kept;
        throughLayer(layerPath, lines, kept);
        QFile written(layerPath);
        check(written.open(QIODevice::ReadOnly), "no layer file");
        const QByteArray bytes = written.readAll();
        std::vector<std::function<void()>> sides{[&] { throughLayer(layerPath, lines, kept); },
                                                 [&] { throughPlainFile(plainPath, bytes); }};
        if (withStrings)
            sides.push_back([&] { splitIntoLists(throughPlainFile(plainPath, bytes), size); });
        std::vector<std::vector<double>> times(sides.size());
        for (int round = 0; round <= rounds; ++round) {
            std::vector<double> roundTimes(sides.size());
            for (size_t turn = 0; turn < sides.size(); ++turn) {
                const size_t side = (size_t(round) + turn) % sides.size();
                roundTimes[side] = millisecondsOf(sides[side]);
            }
            if (round == 0)
                continue; // warm-up
            for (size_t side = 0; side < sides.size(); ++side)
                times[side].push_back(roundTimes[side]);
        }
        const double layerMedian = median(times[0]), plainMedian = median(times[1]);
        const double stringsMedian = withStrings ? median(times[2]) : 0;
        if (size == 0) {
            layerEmpty = layerMedian;
            std::printf("%8s %12.2f %12.2f %7.2f\n", "empty", layerMedian, plainMedian,
                        layerMedian / plainMedian);
            continue;
        }
        const double perLine = 1e6 / double(3 * size);
        std::printf("%8lld %12.2f %12.2f %7.2f %14.1f %14.1f %14.1f", static_cast<long long>(size),
                    layerMedian, plainMedian, layerMedian / plainMedian, layerMedian * perLine,
                    plainMedian * perLine, (layerMedian - layerEmpty) * perLine);
        if (withStrings)
            std::printf(" %12.2f %8.2f", stringsMedian, layerMedian / stringsMedian);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
