/*
 * Gathers the installer's lock and the installed programs' locks as one all-or-nothing step.
 * Zamkni builds them in a local vector and moves it into the object only after the last lock is
 * taken, so an object holds either the full set or nothing. Popis turns a refusal into the
 * sentence shown to the user.
 */
#include "ZamkyInstalace.h"

namespace velorin {

const QStringList& ZamkyProgramu()
{
    static const QStringList titulky = {
        QStringLiteral("SE - okrskový program"),
        QStringLiteral("Veroz do Senátu Parlamentu ČR - pořízení dat na přebíracím místě")};
    return titulky;
}

TZamkyInstalace::TZamkyInstalace(const QString& slozka) : m_slozka(slozka) {}

TZamkyInstalace::~TZamkyInstalace() = default;

TZamkyInstalace::Stav TZamkyInstalace::Zamkni()
{
    if (!m_zamky.empty())
        return Stav::Zamceno;
    std::vector<std::unique_ptr<TJedinaInstance>> zamky;
    // The installer's own title is tried first, so BeziInstalator is reported even when an
    // installed program runs too.
    const QStringList titulky = QStringList{ZamekInstalatoru} + ZamkyProgramu();
    for (const QString& titulek : titulky) {
        auto zamek = std::make_unique<TJedinaInstance>(titulek, m_slozka);
        // Returning here destroys the local vector, and with it the locks taken in earlier rounds.
        if (!zamek->Zamkni())
            return titulek == ZamekInstalatoru ? Stav::BeziInstalator : Stav::BeziProgram;
        zamky.push_back(std::move(zamek));
    }
    m_zamky = std::move(zamky);
    return Stav::Zamceno;
}

QString TZamkyInstalace::Popis(Stav stav)
{
    switch (stav) {
    case Stav::BeziInstalator:
        return QStringLiteral("Běží jiná instalace nebo odebrání programu; tato instalace nic nezměnila.");
    case Stav::BeziProgram:
        return QStringLiteral("Běží instalovaný program; ukončete jej a spusťte instalaci znovu. Tato instalace "
                              "nic nezměnila.");
    case Stav::Zamceno:
        break;
    }
    return QString();
}

} // namespace velorin
