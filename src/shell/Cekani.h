#pragma once
// The wait cursor for as long as a slow step (a flush to a USB drive, an unmount) runs.

#include <QGuiApplication>

namespace velorin {

class TCekaciKurzor
{
public:
    TCekaciKurzor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCekaciKurzor() { QGuiApplication::restoreOverrideCursor(); }
    TCekaciKurzor(const TCekaciKurzor&) = delete;
    TCekaciKurzor& operator=(const TCekaciKurzor&) = delete;
};

} // namespace velorin
