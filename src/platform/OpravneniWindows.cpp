// Who may change a folder on Windows: the owner and the DACL of the folders, read with GetNamedSecurityInfoW.
//
// Who counts as "the user's own" here: the user of the process's token, SYSTEM, the Administrators group and
// TrustedInstaller (the system's own account), plus the placeholders CREATOR OWNER and OWNER RIGHTS (which stand
// for the owner, itself checked). Any other account or group (Everyone, Authenticated Users, Users, another user,
// ...) is "another user".
//
// The root itself must let no other user write anything into it: no right to create, change or delete entries,
// to delete or rename it, to change its DACL or its owner, counting also entries that only its new files and
// folders inherit. Its owner is the user, or the Administrators group (the owner an elevated installer gives
// what it creates).
//
// A folder above the root may let other users create entries in it, as the root of a Windows drive does: "C:\"
// grants Authenticated Users the right to create folders (and, to everything created in it, inherited rights to
// change it). That is the /tmp of Windows: creating a folder there does not let anyone rename or delete the
// folders of others, which needs DELETE on the folder or FILE_DELETE_CHILD on its parent. So a folder above the
// root is unsafe only when another user has DELETE, FILE_DELETE_CHILD, WRITE_DAC or WRITE_OWNER on it (or owns
// it). It also means that a folder created in "C:\" the ordinary way would inherit that every user may change
// it: the installer therefore creates "C:\Veroz" with a DACL of its own, protected from inheritance (the user
// alone, as VytvorSlozky does on Windows), and a "C:\Veroz" that someone else created first fails the checks
// of the root (its owner, the rights of others).

#include "Opravneni.h"

#include "PravaWindows.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace velorin {

namespace {

using windows::ChybaNaErrno;
using windows::NativniCesta;

// A SID from its string form (S-1-5-18, ...).
std::vector<BYTE> Sid(const wchar_t* text)
{
    PSID sid = nullptr;
    std::vector<BYTE> out;
    if (::ConvertStringSidToSidW(text, &sid)) {
        const BYTE* b = static_cast<const BYTE*>(sid);
        out.assign(b, b + ::GetLengthSid(sid));
        ::LocalFree(sid);
    }
    return out;
}

// The accounts that may own and change what is installed.
class TVlastni
{
public:
    TVlastni()
        : m_uzivatel(windows::SidUzivatele()), m_system(Sid(L"S-1-5-18")), m_spravci(Sid(L"S-1-5-32-544")),
          m_instalator(Sid(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464")),
          m_tvurce(Sid(L"S-1-3-0")), m_vlastnik(Sid(L"S-1-3-4"))
    {
    }
    bool JeUzivatel(PSID sid) const { return Rovno(m_uzivatel, sid); }
    bool JsouSpravci(PSID sid) const { return Rovno(m_spravci, sid); }
    // The user, the system or its administrators.
    bool JeVlastni(PSID sid) const
    {
        return Rovno(m_uzivatel, sid) || Rovno(m_system, sid) || Rovno(m_spravci, sid) || Rovno(m_instalator, sid) ||
               Rovno(m_tvurce, sid) || Rovno(m_vlastnik, sid);
    }

private:
    static bool Rovno(const std::vector<BYTE>& a, PSID b)
    {
        return !a.empty() && ::EqualSid(const_cast<BYTE*>(a.data()), b);
    }
    std::vector<BYTE> m_uzivatel, m_system, m_spravci, m_instalator, m_tvurce, m_vlastnik;
};

QString JmenoUctu(PSID sid)
{
    wchar_t jmeno[256];
    wchar_t domena[256];
    DWORD dJmeno = 256;
    DWORD dDomena = 256;
    SID_NAME_USE typ;
    if (::LookupAccountSidW(nullptr, sid, jmeno, &dJmeno, domena, &dDomena, &typ))
        return QString::fromWCharArray(jmeno);
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString out = QString::fromWCharArray(text);
    ::LocalFree(text);
    return out;
}

// The owner and the DACL of a file or folder; freed when it goes out of scope.
struct TZabezpeceni
{
    PSECURITY_DESCRIPTOR popisovac = nullptr;
    PSID vlastnik = nullptr;
    PACL dacl = nullptr;
    DWORD chyba = ERROR_SUCCESS;

    explicit TZabezpeceni(const QString& cesta)
    {
        const std::wstring w = NativniCesta(cesta);
        chyba =
            ::GetNamedSecurityInfoW(w.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                    &vlastnik, nullptr, &dacl, nullptr, &popisovac);
    }
    ~TZabezpeceni()
    {
        if (popisovac)
            ::LocalFree(popisovac);
    }
    TZabezpeceni(const TZabezpeceni&) = delete;
    TZabezpeceni& operator=(const TZabezpeceni&) = delete;
};

// Rights that change what lies in a folder or the folder itself.
constexpr ACCESS_MASK kZapis = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                               FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;
// Rights by which another user could take away or replace what lies under a folder above the root.
constexpr ACCESS_MASK kOdebrani = FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;

// The account other than the user's own that a DACL gives one of `prava`, or nullptr. Without `dedene` an entry
// that only new files and folders inherit does not count.
PSID CiziSPravy(PACL dacl, const TVlastni& vlastni, ACCESS_MASK prava, bool dedene, bool& bezDacl)
{
    bezDacl = dacl == nullptr; // no DACL at all: everyone may do everything
    if (!dacl)
        return nullptr;
    GENERIC_MAPPING mapovani{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace))
            continue;
        const auto* hlavicka = static_cast<const ACE_HEADER*>(ace);
        if (hlavicka->AceType != ACCESS_ALLOWED_ACE_TYPE && hlavicka->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE)
            continue;
        if (!dedene && (hlavicka->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto* povoleni = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        PSID sid = &povoleni->SidStart;
        DWORD maska = povoleni->Mask;
        ::MapGenericMask(&maska, &mapovani);
        if ((maska & prava) && !vlastni.JeVlastni(sid))
            return sid;
    }
    return nullptr;
}

// Why the folder lets another user change what lies in it; empty when it does not. `koren`: the installation
// root itself, which must be the user's alone; else a folder above it.
QString ProcNebezpecna(const QString& slozka, bool koren, const TVlastni& vlastni)
{
    const std::wstring w = NativniCesta(slozka);
    const DWORD atributy = ::GetFileAttributesW(w.c_str());
    if (atributy == INVALID_FILE_ATTRIBUTES)
        return QStringLiteral("adresář „%1“ nelze prověřit (%2)")
            .arg(slozka, PopisSystemoveChyby(ChybaNaErrno(::GetLastError())));
    if (!(atributy & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("„%1“ není adresář").arg(slozka);
    const TZabezpeceni z(slozka);
    if (z.chyba != ERROR_SUCCESS)
        return QStringLiteral("adresář „%1“ nelze prověřit (%2)")
            .arg(slozka, PopisSystemoveChyby(ChybaNaErrno(z.chyba)));
    const bool vlastnikPlati = z.vlastnik && (koren ? vlastni.JeUzivatel(z.vlastnik) || vlastni.JsouSpravci(z.vlastnik)
                                                    : vlastni.JeVlastni(z.vlastnik));
    if (!vlastnikPlati)
        return QStringLiteral("adresář „%1“ patří jinému uživateli (%2)")
            .arg(slozka, z.vlastnik ? JmenoUctu(z.vlastnik) : QStringLiteral("?"));
    bool bezDacl = false;
    const PSID cizi = CiziSPravy(z.dacl, vlastni, koren ? kZapis : kOdebrani, koren, bezDacl);
    if (bezDacl)
        return QStringLiteral("do adresáře „%1“ mohou zapisovat i jiní uživatelé (nemá seznam oprávnění)").arg(slozka);
    if (cizi)
        return QStringLiteral("do adresáře „%1“ mohou zapisovat i jiní uživatelé (%2)").arg(slozka, JmenoUctu(cizi));
    return QString();
}

// An entry directly in the root that belongs to someone else (planted there while others could write into it).
QString CiziPolozka(const QString& koren, const TVlastni& vlastni)
{
    const QStringList polozky =
        QDir(koren).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& jmeno : polozky) {
        const QString cesta = koren + u'/' + jmeno;
        const TZabezpeceni z(cesta);
        if (z.chyba == ERROR_FILE_NOT_FOUND || z.chyba == ERROR_PATH_NOT_FOUND)
            continue;
        if (z.chyba != ERROR_SUCCESS)
            return QStringLiteral("„%1“ nelze prověřit (%2)").arg(cesta, PopisSystemoveChyby(ChybaNaErrno(z.chyba)));
        if (!z.vlastnik || !vlastni.JeVlastni(z.vlastnik))
            return QStringLiteral("„%1“ patří jinému uživateli (%2)")
                .arg(cesta, z.vlastnik ? JmenoUctu(z.vlastnik) : QStringLiteral("?"));
    }
    return QString();
}

bool JeKorenDisku(const QString& slozka)
{
    return QDir(slozka).isRoot();
}

} // namespace

bool JeSpravceSystemu()
{
    // An administrator whose token is elevated: a member of Administrators in an unelevated token has the group
    // only for denying.
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION zvyseni{};
    DWORD delka = 0;
    const bool zvysen =
        ::GetTokenInformation(token, TokenElevation, &zvyseni, sizeof(zvyseni), &delka) && zvyseni.TokenIsElevated != 0;
    ::CloseHandle(token);
    std::vector<BYTE> spravci = Sid(L"S-1-5-32-544");
    BOOL clen = FALSE;
    return zvysen && !spravci.empty() && ::CheckTokenMembership(nullptr, spravci.data(), &clen) && clen;
}

// Windows names the elevated administrator "správce" (the command "Spustit jako správce") and its folders "složky".
QString ProcJenKorenSpravce()
{
    return QStringLiteral("Instalátor běží s právy správce (administrátora): instaluje jen do složky, která patří "
                          "správci, protože soubory instalace by patřily jemu a jiný uživatel by program nemohl "
                          "spouštět. Program instalujte pod účtem uživatele, který jej bude používat, a instalátor "
                          "nespouštějte příkazem „Spustit jako správce“.");
}

QString SpravceBezKorene()
{
    return QStringLiteral(
        "Instalátor běží s právy správce (administrátora). Instalované soubory by patřily správci a jiný uživatel by "
        "program nemohl spouštět; program instalujte pod účtem uživatele, který jej bude používat, a instalátor "
        "nespouštějte příkazem „Spustit jako správce“. S právy správce lze instalovat jen s parametrem --koren, "
        "který uvádí složku patřící správci.");
}

QString NebezpecnyKoren(const QString& koren, const QString& domov)
{
    const TVlastni vlastni;
    const TSlozkaKorene k = SlozkaKorene(koren);
    if (k.slozka.isEmpty())
        return k.chyba;
    QString slozka = k.slozka;
    const bool korenExistuje = k.korenExistuje;
    const QString domovSkutecny = QFileInfo(domov).canonicalFilePath();
    const auto vDomove = [&](const QString& s) {
        return !domovSkutecny.isEmpty() && s.compare(domovSkutecny, Qt::CaseInsensitive) == 0;
    };
    const bool podDomovem =
        !domovSkutecny.isEmpty() && (vDomove(slozka) || slozka.startsWith(domovSkutecny + u'/', Qt::CaseInsensitive));
    if (korenExistuje) {
        if (QString duvod = ProcNebezpecna(slozka, true, vlastni); !duvod.isEmpty())
            return duvod;
        if (QString duvod = CiziPolozka(slozka, vlastni); !duvod.isEmpty())
            return duvod;
        if (JeKorenDisku(slozka) || (podDomovem && vDomove(slozka)))
            return QString();
        slozka = QFileInfo(slozka).absolutePath();
    }
    for (;;) {
        if (QString duvod = ProcNebezpecna(slozka, false, vlastni); !duvod.isEmpty())
            return duvod;
        if (JeKorenDisku(slozka) || (podDomovem && vDomove(slozka)))
            return QString();
        slozka = QFileInfo(slozka).absolutePath();
    }
}

} // namespace velorin
