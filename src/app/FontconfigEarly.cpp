#include "FontconfigEarly.h"

#include "FontconfigFonts.h"

#include <fontconfig/fontconfig.h>

// A failure here is met again, and reported, where the fonts are first asked for.
FontconfigEarly::FontconfigEarly(QStringList families)
    : m_reading([families = std::move(families)] {
          if (FcInit())
              FontconfigFonts::findInstalledFamilies(families);
      })
{
}

FontconfigEarly::~FontconfigEarly()
{
    wait();
}

void FontconfigEarly::wait()
{
    if (m_reading.joinable())
        m_reading.join();
}
