#include "SessionBusEarly.h"

#include <QDBusConnection>

SessionBusEarly::SessionBusEarly() : m_connecting([] { QDBusConnection::sessionBus(); }) {}

// The connection is Qt's to keep; the thread only has to end before the
// application object goes.
SessionBusEarly::~SessionBusEarly()
{
    m_connecting.join();
}
