#include "DiskyPismena.h"

#include <QDir>
#include <QFileInfo>

namespace velorin {

namespace {

using TApi = TWinApiDisku;

// The letter of a position "E:"; none for any other text.
std::optional<QChar> Pismeno(const QString& pozice)
{
    if (pozice.size() != 2 || pozice[1] != u':' || pozice[0] < u'A' || pozice[0] > u'Z')
        return std::nullopt;
    return pozice[0];
}

QString Pozice(QChar pismeno)
{
    return QString(pismeno) + u':';
}

// A volume refuses its lock with these while a program holds a file on it open.
bool Obsazen(quint32 chyba)
{
    return chyba == chyba_windows::PristupOdepren || chyba == chyba_windows::PoruseniSdileni ||
           chyba == chyba_windows::PoruseniZamku || chyba == chyba_windows::Obsazeno;
}

// Closes an open volume when it goes out of scope, whichever way that happens.
class TOtevrenySvazek
{
public:
    TOtevrenySvazek(TApi& api, TApi::TSvazek svazek) : m_api(api), m_svazek(svazek) {}
    ~TOtevrenySvazek()
    {
        if (m_svazek != TApi::kNeplatny)
            m_api.Zavri(m_svazek);
    }
    TOtevrenySvazek(const TOtevrenySvazek&) = delete;
    TOtevrenySvazek& operator=(const TOtevrenySvazek&) = delete;

    bool platny() const { return m_svazek != TApi::kNeplatny; }
    TApi::TSvazek svazek() const { return m_svazek; }

private:
    TApi& m_api;
    TApi::TSvazek m_svazek;
};

} // namespace

bool TDiskyPismena::JeVymenny(QChar pismeno)
{
    const int i = pismeno.unicode() - u'A';
    if (i < 0 || i >= 26 || !(m_api.LogickeDisky() & (quint32(1) << i)))
        return false;
    // The drive of Windows itself is never an export medium, even where it is a removable disk (Windows booted
    // from a USB disk).
    if (pismeno == m_api.SystemovyDisk().toUpper())
        return false;
    switch (m_api.TypDisku(pismeno)) {
    case TApi::TTyp::Vymenny:
        break;
    case TApi::TTyp::Pevny: {
        // USB hard disks and many USB sticks report a fixed disk: the bus tells them apart.
        const TOtevrenySvazek dotaz(m_api, m_api.Otevri(pismeno, TApi::TPristup::Dotaz));
        if (!dotaz.platny() || m_api.NaUsb(dotaz.svazek()) != true)
            return false;
        break;
    }
    default:
        return false;
    }
    // A write-protected medium takes no export; a drive without a medium is still a drive.
    const std::optional<TApi::TInfo> info = m_api.InfoSvazku(pismeno);
    return !info || !info->JenCteni;
}

QList<TZarExp> TDiskyPismena::VymenneDisky()
{
    QList<TZarExp> disky;
    for (char16_t p = u'A'; p <= u'Z'; ++p) {
        const QChar pismeno(p);
        if (!JeVymenny(pismeno))
            continue;
        TZarExp z;
        z.Pozice = Pozice(pismeno);
        qint64 celkem = -1;
        qint64 volno = -1;
        if (m_api.Velikost(pismeno, celkem, volno)) {
            z.Size = celkem;
            z.Free = volno;
        }
        if (const std::optional<TApi::TInfo> info = m_api.InfoSvazku(pismeno))
            z.IdSvazku = info->SeriovCislo;
        disky.append(z);
    }
    return disky;
}

void TDiskyPismena::ZapisNaMedium(const QString& soubor)
{
    SynchronizujSoubor(soubor);
}

std::optional<quint64> TDiskyPismena::IdSvazku(const QString& pozice)
{
    const std::optional<QChar> pismeno = Pismeno(pozice);
    if (!pismeno || !JeVymenny(*pismeno))
        return std::nullopt;
    const std::optional<TApi::TInfo> info = m_api.InfoSvazku(*pismeno);
    if (!info)
        return std::nullopt;
    return info->SeriovCislo;
}

QString TDiskyPismena::PoziceZeZadani(const QString& zadani)
{
    QString t = zadani.trimmed().toUpper();
    if (t.size() == 3 && (t[2] == u'\\' || t[2] == u'/'))
        t.chop(1);
    if (t.size() == 1)
        t += u':';
    return Pismeno(t) ? t : zadani;
}

std::optional<TNastrojOdebrani> TDiskyPismena::NastrojOdebrani(const QString& programDir, const QString& pozice)
{
    if (!Pismeno(pozice) || programDir.isEmpty())
        return std::nullopt;
    const QString nastroj = QDir(programDir).filePath(QString::fromLatin1(NastrojOdebraniJmeno));
    if (!QFileInfo(nastroj).isFile())
        return std::nullopt;
    return TNastrojOdebrani{QDir::toNativeSeparators(nastroj), {pozice}};
}

bool TDiskyPismena::Odpoj(const QString& pozice)
{
    const std::optional<QChar> pismeno = Pismeno(pozice);
    return pismeno && BezpecneVysun(*pismeno);
}

bool TDiskyPismena::Zamkni(TWinApiDisku::TSvazek svazek)
{
    for (int pokus = 1;; ++pokus) {
        if (m_api.Pozadavek(svazek, TApi::TPozadavek::Zamknout))
            return true;
        // Only a busy volume is worth waiting for; a medium that is gone or a request the drive refuses is not.
        if (!Obsazen(m_api.PosledniChyba()) || pokus >= PokusuZamceni)
            return false;
        m_api.Cekej(PauzaZamceni);
    }
}

bool TDiskyPismena::BezpecneVysun(QChar pismeno)
{
    // Only a drive that is listed at this moment is touched: never the system's disk or a network drive.
    if (!JeVymenny(pismeno))
        return false;
    const TOtevrenySvazek svazek(m_api, m_api.Otevri(pismeno, TApi::TPristup::CteniZapis));
    if (!svazek.platny())
        return false;
    // Locked, nobody else writes; dismounted, everything written is on the medium; then the drive may let the
    // medium go and eject it.
    return Zamkni(svazek.svazek()) && m_api.Pozadavek(svazek.svazek(), TApi::TPozadavek::Odpojit) &&
           m_api.Pozadavek(svazek.svazek(), TApi::TPozadavek::PovolitVysunuti) &&
           m_api.Pozadavek(svazek.svazek(), TApi::TPozadavek::Vysunout);
}

} // namespace velorin
