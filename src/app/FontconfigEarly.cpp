#include "FontconfigEarly.h"

#include <fontconfig/fontconfig.h>

// A failure here is met again, and reported, where the fonts are first asked for.
FontconfigEarly::FontconfigEarly() : m_reading([] { FcInit(); }) {}

FontconfigEarly::~FontconfigEarly()
{
    wait();
}

void FontconfigEarly::wait()
{
    if (m_reading.joinable())
        m_reading.join();
}
