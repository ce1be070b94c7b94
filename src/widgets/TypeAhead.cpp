/*
 * Builds a search prefix from successive keys, dropping the old text once the pause is long
 * enough.
 */
#include "TypeAhead.h"

TypeAhead::TypeAhead()
{
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.elapsed(); };
}

QString TypeAhead::add(const QString &text)
{
    const qint64 now = m_clock();
    if (m_typed.isEmpty() || now - m_lastKey >= pauseMsecs)
        m_typed.clear();
    m_typed += text;
    m_lastKey = now;
    return m_typed;
}
