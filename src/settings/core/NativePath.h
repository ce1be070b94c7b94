#pragma once

#include <QByteArray>
#include <QString>

// A file's path as the system's bytes, which need not be valid UTF-8: a name Qt's file classes
// cannot hold, since they decode every name to text and the invalid bytes become U+FFFD.
struct NativePath {
    QByteArray bytes;

    static NativePath fromPath(const QString &path);
    // The name as text, for messages; bytes that are not UTF-8 show as U+FFFD.
    QString displayName() const;
    // The folder part (".", or "/", when the path names none) and the last name.
    QByteArray folder() const;
    QByteArray fileName() const;
    NativePath withSuffix(const char *suffix) const;
    bool operator==(const NativePath &other) const = default;
};

// A name under which Qt's file classes reach a native path, while the object lives: the path
// itself when it is valid UTF-8; otherwise the file inside its folder held open
// (O_PATH), as /proc/self/fd/N/name. Creating and renaming files there works as in the folder.
class OpenablePath {
public:
    explicit OpenablePath(const NativePath &path);
    ~OpenablePath();
    OpenablePath(const OpenablePath &) = delete;
    OpenablePath &operator=(const OpenablePath &) = delete;

    // Empty when the folder cannot be opened; error() then gives errno.
    QString path() const { return m_path; }
    int error() const { return m_error; }

private:
    QString m_path;
    int m_folder = -1;
    int m_error = 0;
};

// Makes the folder and the folders above it that are missing, as "mkdir -p" does; false, with
// errno telling why, when it cannot.
bool makeFolders(const QByteArray &folder);
