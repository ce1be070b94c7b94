#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

// The letters typed so far for finding a list entry by its beginning; a pause
// of 500 ms or more between two keys starts afresh.
class TypeAhead {
public:
    static constexpr qint64 pauseMsecs = 500;

    TypeAhead();

    // Adds the typed text and returns the letters typed so far.
    QString add(const QString &text);
    void reset() { m_typed.clear(); }

    // The clock, in milliseconds, that measures the pause (for tests).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

private:
    std::function<qint64()> m_clock;
    QElapsedTimer m_elapsed;
    QString m_typed;
    qint64 m_lastKey = 0;
};
