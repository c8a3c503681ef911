// Shortcuts on Windows: shell links (".lnk") written and read through IShellLinkW and IPersistFile, in the
// user's desktop folder and the Start menu's "Programs" folder (known folders).

#include "Zastupci.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace velorin {
namespace {

QString ZWide(const wchar_t* s)
{
    return QString::fromWCharArray(s);
}

const wchar_t* Wide(const QString& s)
{
    return reinterpret_cast<const wchar_t*>(s.utf16());
}

QString PopisHResult(HRESULT hr)
{
    return QStringLiteral("%1 (0x%2)")
        .arg(qt_error_string(int(hr)).trimmed())
        .arg(quint32(hr), 8, 16, QLatin1Char('0'));
}

// COM for the calling thread while it lives. A thread that has COM already (the GUI thread of Qt's Windows
// platform, which initialises OLE single-threaded) keeps it as it is: a different model is no failure.
class TCom
{
public:
    TCom()
    {
        const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        m_uvolnit = SUCCEEDED(hr); // S_OK and S_FALSE are each balanced by CoUninitialize
        if (FAILED(hr) && hr != RPC_E_CHANGED_MODE)
            throw EVelorin(QStringLiteral("Systémovou službu zástupců (COM) nelze spustit: %1.").arg(PopisHResult(hr)));
    }
    ~TCom()
    {
        if (m_uvolnit)
            ::CoUninitialize();
    }
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;

private:
    bool m_uvolnit = false;
};

// A COM interface pointer released at the end of its scope.
template <typename T> class TRozhrani
{
public:
    TRozhrani() = default;
    ~TRozhrani()
    {
        if (m_p)
            m_p->Release();
    }
    TRozhrani(const TRozhrani&) = delete;
    TRozhrani& operator=(const TRozhrani&) = delete;
    T* operator->() const { return m_p; }
    T** Adresa() { return &m_p; }
    void** AdresaVoid() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

QString ZnamaSlozka(REFKNOWNFOLDERID id, const QString& jmeno)
{
    PWSTR cesta = nullptr;
    const HRESULT hr = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &cesta);
    if (FAILED(hr) || !cesta) {
        ::CoTaskMemFree(cesta);
        throw EVelorin(QStringLiteral("Složku „%1“ uživatele nelze zjistit: %2.").arg(jmeno, PopisHResult(hr)));
    }
    const QString s = QDir::fromNativeSeparators(ZWide(cesta));
    ::CoTaskMemFree(cesta);
    return SeLomitkem(s);
}

void Over(HRESULT hr, const QString& soubor, const QString& co)
{
    if (FAILED(hr))
        throw EInOutError(soubor, co + QStringLiteral(": ") + PopisHResult(hr));
}

} // namespace

const QString PriponaZastupce = QStringLiteral(".lnk");

QString SlozkaPlochy()
{
    return ZnamaSlozka(FOLDERID_Desktop, QStringLiteral("Plocha"));
}

QString SlozkaAplikaci()
{
    return ZnamaSlozka(FOLDERID_Programs, QStringLiteral("Programy"));
}

QString IkonaProgramu(const QString& cil, bool odinstalace)
{
    Q_UNUSED(odinstalace) // both programs carry their icon in the program file
    return QFileInfo(cil).absoluteFilePath();
}

bool OznacDuveryhodny(const QString& zastupce)
{
    // Windows starts a shell link without marking it; there is nothing to do, which is success.
    Q_UNUSED(zastupce)
    return true;
}

bool VytvorZastupce(const QString& cil, const QStringList& argumenty, const QString& zastupce, const QString& popis)
{
    if (!zastupce.endsWith(PriponaZastupce, Qt::CaseInsensitive) ||
        QFileInfo(zastupce).fileName().size() <= PriponaZastupce.size())
        return false;
    const QString program = QDir::toNativeSeparators(QFileInfo(cil).absoluteFilePath());
    const QString slozka = QDir::toNativeSeparators(QFileInfo(cil).absolutePath());
    const QString argumentyText = SlozArgumentyWindows(argumenty);
    const QString ikona = QDir::toNativeSeparators(IkonaProgramu(cil, JeOdinstalator(cil)));
    const QString text = popis.isEmpty() ? VychoziPopisZastupce(JeOdinstalator(cil)) : popis;
    const QString cesta = QDir::toNativeSeparators(QFileInfo(zastupce).absoluteFilePath());
    // The link is saved under a work name beside its place and then moved over the old one, so that an
    // interrupted write never leaves a broken shortcut under the real name.
    const QString docasna = cesta + QStringLiteral(".velorin-nova");

    const TCom com;
    TRozhrani<IShellLinkW> odkaz;
    Over(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, odkaz.AdresaVoid()),
         zastupce, QStringLiteral("zástupce nelze vytvořit"));
    Over(odkaz->SetPath(Wide(program)), zastupce, QStringLiteral("cestu k programu nelze zapsat"));
    Over(odkaz->SetArguments(Wide(argumentyText)), zastupce, QStringLiteral("parametry nelze zapsat"));
    Over(odkaz->SetWorkingDirectory(Wide(slozka)), zastupce, QStringLiteral("pracovní adresář nelze zapsat"));
    Over(odkaz->SetDescription(Wide(text)), zastupce, QStringLiteral("popis nelze zapsat"));
    Over(odkaz->SetIconLocation(Wide(ikona), 0), zastupce, QStringLiteral("ikonu nelze zapsat"));
    Over(odkaz->SetShowCmd(SW_SHOWNORMAL), zastupce, QStringLiteral("způsob zobrazení nelze zapsat"));
    Over(odkaz->SetHotkey(0), zastupce, QStringLiteral("klávesovou zkratku nelze zapsat"));
    TRozhrani<IPersistFile> soubor;
    Over(odkaz->QueryInterface(IID_IPersistFile, soubor.AdresaVoid()), zastupce,
         QStringLiteral("zástupce nelze uložit"));
    const HRESULT ulozeno = soubor->Save(Wide(docasna), TRUE);
    if (FAILED(ulozeno)) {
        ::DeleteFileW(Wide(docasna));
        Over(ulozeno, zastupce, QStringLiteral("zástupce nelze uložit"));
    }
    if (!::MoveFileExW(Wide(docasna), Wide(cesta), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD chyba = ::GetLastError();
        ::DeleteFileW(Wide(docasna));
        throw EInOutError(zastupce, QStringLiteral("zástupce nelze uložit: ") + qt_error_string(int(chyba)).trimmed());
    }
    return true;
}

void NactiZastupce(const QString& soubor, TShellLinkInfo& info)
{
    const QString cesta = NajdiCestu(soubor);
    const QString nativni = QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath());
    // The file itself: Qt's file information follows a shell link to its target, which need not exist.
    const DWORD atributy = ::GetFileAttributesW(Wide(nativni));
    if (atributy == INVALID_FILE_ATTRIBUTES)
        throw EInOutError(cesta, qt_error_string(int(::GetLastError())).trimmed());
    if (atributy & FILE_ATTRIBUTE_DIRECTORY)
        throw EInOutError(cesta, QStringLiteral("není to soubor"));
    const QString neplatny = QStringLiteral("Soubor „%1“ není platný zástupce programu.").arg(cesta);
    const TCom com;
    TRozhrani<IShellLinkW> odkaz;
    Over(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, odkaz.AdresaVoid()), cesta,
         QStringLiteral("zástupce nelze přečíst"));
    TRozhrani<IPersistFile> perzistence;
    Over(odkaz->QueryInterface(IID_IPersistFile, perzistence.AdresaVoid()), cesta,
         QStringLiteral("zástupce nelze přečíst"));
    if (FAILED(perzistence->Load(Wide(nativni), STGM_READ)))
        throw EVelorin(neplatny);

    // A link stores each of its texts with at most INFOTIPSIZE (1024) characters; the buffers are larger.
    constexpr int kDelka = 4096;
    wchar_t text[kDelka];
    auto precti = [&](HRESULT hr) {
        if (FAILED(hr))
            throw EVelorin(neplatny);
        text[kDelka - 1] = L'\0';
        return ZWide(text);
    };
    TShellLinkInfo novy;
    text[0] = L'\0';
    // The target as stored: no environment variables expanded, nothing looked up.
    novy.PathName = QDir::fromNativeSeparators(precti(odkaz->GetPath(text, kDelka, nullptr, SLGP_RAWPATH)));
    text[0] = L'\0';
    novy.Arguments = precti(odkaz->GetArguments(text, kDelka));
    text[0] = L'\0';
    novy.Description = precti(odkaz->GetDescription(text, kDelka));
    text[0] = L'\0';
    const QString slozka = QDir::fromNativeSeparators(precti(odkaz->GetWorkingDirectory(text, kDelka)));
    novy.WorkingDirectory = slozka.isEmpty() ? QString() : SeLomitkem(slozka);
    int index = 0;
    text[0] = L'\0';
    novy.IconLocation = QDir::fromNativeSeparators(precti(odkaz->GetIconLocation(text, kDelka, &index)));
    novy.IconIndex = index;
    int zobrazeni = SW_SHOWNORMAL;
    if (SUCCEEDED(odkaz->GetShowCmd(&zobrazeni)))
        novy.ShowCmd = zobrazeni;
    WORD klavesa = 0;
    if (SUCCEEDED(odkaz->GetHotkey(&klavesa)))
        novy.HotKey = klavesa;
    // A link that starts nothing (a link to a folder of the shell namespace) is no program's shortcut.
    if (novy.PathName.isEmpty())
        throw EVelorin(neplatny);
    novy.PrikazovyRadek = QStringList{novy.PathName} + RozeberArgumentyWindows(novy.Arguments);
    info = novy;
}

} // namespace velorin
