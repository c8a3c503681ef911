#pragma once
// Printers of a test's own: a print service double put in for the lifetime of the object, the program's printer
// starting again from the double's default; the print service in use before comes back at the end.

#include "controls/Tiskarna.h"
#include "platform/TiskarnyDvojnik.h"

namespace velorin::test {

class TTiskarnyTestu : public TTiskarnyDvojnik
{
public:
    TTiskarnyTestu() : m_predtim(&Tiskarny())
    {
        NastavTiskarny(this);
        ZapomenTiskarnu();
    }
    ~TTiskarnyTestu() override
    {
        NastavTiskarny(m_predtim);
        ZapomenTiskarnu();
    }
    TTiskarnyTestu(const TTiskarnyTestu&) = delete;
    TTiskarnyTestu& operator=(const TTiskarnyTestu&) = delete;

private:
    TTiskarny* m_predtim;
};

} // namespace velorin::test
