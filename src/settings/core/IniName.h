#pragma once

#include <QString>

// A section or key name of an INI file: surrounding blanks dropped, compared and hashed
// ignoring letter case. The hash is computed once, so lookups and rehashing stay cheap.
struct IniName {
    explicit IniName(const QString &name);

    QString text;
    size_t foldedHash;
};

bool operator==(const IniName &a, const IniName &b) noexcept;
size_t qHash(const IniName &name, size_t seed = 0) noexcept;
