#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Points fontconfig at a font folder of the test's own, so that the families
// are known and fonts can be added while the test runs. Call before the
// application object exists; root must outlive it.
namespace HermeticFonts {

inline const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// A bitmap-only font, where the system has one.
inline const QString bitmapFont = QStringLiteral("/usr/share/fonts/X11/misc/6x13.pcf.gz");

inline QStringList existing(QStringList files)
{
    files.removeIf([](const QString &file) { return !QFile::exists(file); });
    return files;
}

inline QString fontFolder(const QString &root)
{
    return root + QStringLiteral("/data/fonts");
}

inline bool setUp(const QString &root, const QStringList &files)
{
    if (!QDir().mkpath(fontFolder(root)) || !QDir().mkpath(root + QStringLiteral("/cache")))
        return false;
    for (const QString &file : files) {
        if (!QFile::copy(file, fontFolder(root) + u'/' + QFileInfo(file).fileName()))
            return false;
    }
    QFile conf(root + QStringLiteral("/fonts.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%1</dir>\n"
                              "<cachedir>%2/cache</cachedir>\n</fontconfig>\n")
                   .arg(fontFolder(root), root)
                   .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    return true;
}

} // namespace HermeticFonts

// A test main whose application sees only the given font files.
#define HERMETIC_FONTS_MAIN(TestClass, ...)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir root;                                                                        \
        if (!root.isValid() || !HermeticFonts::setUp(root.path(), __VA_ARGS__))                    \
            qFatal("cannot set up the test's fonts");                                              \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
