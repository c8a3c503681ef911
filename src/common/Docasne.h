#pragma once
// A program-wide variable set for one scope: the error catalogue and protocol pointers (`Chyby.CisChyb`,
// `Chyby.ChybProt`), the station's folder and record (`Volby.StationDir`, `Volby.Stanice`). The former value comes back
// when the scope ends, also when an exception leaves it, so that no pointer is left aimed at an object that no longer
// exists.

#include <utility>

namespace velorin {

template <class T> class TDocasne
{
public:
    TDocasne(T& promenna, T hodnota) : m_promenna(promenna), m_puvodni(std::exchange(promenna, std::move(hodnota))) {}
    ~TDocasne() { m_promenna = std::move(m_puvodni); }
    TDocasne(const TDocasne&) = delete;
    TDocasne& operator=(const TDocasne&) = delete;

    const T& Puvodni() const { return m_puvodni; }

private:
    T& m_promenna;
    T m_puvodni;
};

template <class T, class U> TDocasne(T&, U) -> TDocasne<T>;

} // namespace velorin
