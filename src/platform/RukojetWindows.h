#pragma once
// A Windows handle owned by one object: closed when it goes out of scope. Shared by the Windows files of the
// platform layer that open files and folders through handles.

#include <windows.h>

namespace velorin::windows {

class TRukojet
{
public:
    explicit TRukojet(HANDLE h = INVALID_HANDLE_VALUE) : m_h(h) {}
    ~TRukojet()
    {
        if (platna())
            ::CloseHandle(m_h);
    }
    TRukojet(const TRukojet&) = delete;
    TRukojet& operator=(const TRukojet&) = delete;

    bool platna() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    HANDLE h() const { return m_h; }
    // Where a call that opens a handle writes it (NtCreateFile); the handle held before must not be valid.
    HANDLE* adresa() { return &m_h; }

private:
    HANDLE m_h;
};

} // namespace velorin::windows
