#include "Program.h"

#include "Napoveda.h"
#include "Z_export.h"
#include "Z_hlmenu.h"
#include "Z_info.h"
#include "Z_infoE.h"
#include "Z_oprog.h"
#include "Z_pockop.h"
#include "common/Vyjimky.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "entry/M_hlaska.h"
#include "entry/R_vstup.h"
#include "platform/JedinaInstance.h"
#include "platform/Pisma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <functional>
#include <utility>

namespace velorin {

namespace {

// Whether an installer or uninstaller is running. A lock that cannot be examined counts as none: the program's
// own lock is held all the same, and the message says so.
bool BeziInstalace(const QString& slozkaZamku)
{
    try {
        return TJedinaInstance(ZamekInstalatoru, slozkaZamku).DrziJinyProces();
    } catch (const EVelorin&) {
        return false;
    }
}

} // namespace

TProgram::TProgram() = default;

TProgram::~TProgram()
{
    Shell.Z_OProgramu_F = nullptr;
    StavVstupu.HlaskaF = nullptr;
    StavVstupu.R_Vstupni_Form = nullptr;
    Shell.Z_ExportDat_F = nullptr;
    Shell.Z_infoE_F = nullptr;
    Shell.Z_PocetKopii_F = nullptr;
    Shell.Z_Info_F = nullptr;
}

bool TProgram::VytvorOkna(const QString& cestaProgramu, const QStringList& parametry)
{
    if (!VytvorHlavniOkno(cestaProgramu, parametry))
        return false;
    VytvorDialogy();
    return true;
}

bool TProgram::VytvorHlavniOkno(const QString& cestaProgramu, const QStringList& parametry)
{
    m_hlavni = std::make_unique<TSE_menu>();
    Shell.SE_menu = m_hlavni.get();
    if (!m_hlavni->FormCreate(cestaProgramu, parametry)) {
        m_hlavni.reset();
        return false;
    }
    return true;
}

void TProgram::VytvorDialogy()
{
    if (m_dialogy || !m_hlavni)
        return;
    m_dialogy = true;
    TSE_menu* hlavni = m_hlavni.get();
    Shell.Z_OProgramu_F = new TZ_OProgramu_F(hlavni);
    StavVstupu.HlaskaF = new THlaskaF(hlavni);
    // The preview window takes its place here.
    StavVstupu.R_Vstupni_Form = new TR_Vstupni_Form(hlavni, hlavni);
    Shell.Z_ExportDat_F = new TZ_ExportDat_F(hlavni);
    Shell.Z_infoE_F = new TZ_infoE_F(hlavni);
    Shell.Z_PocetKopii_F = new TZ_PocetKopii_F(hlavni);
    Shell.Z_Info_F = new TZ_Info_F(hlavni);
}

namespace {

// Runs its task once, right after the window's first exposure has been painted and flushed. A key or a click
// that comes earlier runs the task first, before the input reaches any window, so that no command finds its
// dialog missing. A window that is never exposed gets the task after a short while all the same.
class TPoVykresleni : public QObject
{
public:
    TPoVykresleni(QWindow* okno, std::function<void()> ukol) : QObject(okno), m_ukol(std::move(ukol))
    {
        okno->installEventFilter(this);
        qApp->installEventFilter(this);
        QTimer::singleShot(500, this, [this] { Proved(); });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Expose:
            if (objekt == parent() && static_cast<QWindow*>(objekt)->isExposed())
                QMetaObject::invokeMethod(
                    this, [this] { Proved(); }, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
            Proved();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Proved()
    {
        if (auto ukol = std::exchange(m_ukol, nullptr)) {
            qApp->removeEventFilter(this);
            parent()->removeEventFilter(this);
            ukol();
        }
    }

    std::function<void()> m_ukol;
};

} // namespace

void TProgram::VytvorDialogyPoVykresleni()
{
    if (!m_hlavni)
        return;
    // The main window shows without waiting for the dialogs, which it needs only for its commands and for the
    // date and time dialog a second later.
    m_hlavni->winId();
    new TPoVykresleni(m_hlavni->windowHandle(), [this] { VytvorDialogy(); });
}

int SpustProgram(QApplication& aplikace, const QString& slozkaZamku)
{
    NastavNahradniPisma();
    QFont pismo(QStringLiteral("Arial"));
    pismo.setPixelSize(13);
    QApplication::setFont(pismo);
    // Czech texts of the toolkit's own dialogs and menus (print dialog, the edit fields' context menu).
    auto* preklad = new QTranslator(&aplikace);
    if (preklad->load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(preklad);

    NastavTitulekAplikace(QStringLiteral("Velorin"));
    TJedinaInstance instance(QString::fromUtf16(TitulekProgramu), slozkaZamku);
    try {
        if (!instance.Zamkni()) {
            // The installer and the uninstaller hold this lock too while they replace or delete the program.
            ZobrazZpravu(BeziInstalace(slozkaZamku) ? TextBeziInstalace : QStringLiteral("Aplikace již spuštěna !!!"));
            return 1;
        }
    } catch (const EVelorin& e) {
        // The lock cannot be made at all: that is said as it is, not as a second instance.
        ChybovaZprava(nullptr, e.zprava());
        return 1;
    }
    NastavTitulekAplikace(QString::fromUtf16(TitulekProgramu));
    NastavKlavesuF1(&aplikace);

    TProgram program;
    if (!program.VytvorHlavniOkno(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)))
        return 1;
    program.VytvorDialogyPoVykresleni();
    program.HlavniOkno()->show();
    return QApplication::exec();
}

} // namespace velorin
