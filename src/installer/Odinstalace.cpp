// The removal of installed precincts and collection points (the uninstaller copy) and the diagnostic panel.

#include "Pruvodce.h"

#include "SouboryInstalace.h"
#include "SpousteniProgramu.h"

#include "ImportCiselniku.h"
#include "common/Archiv.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Seznamy.h"
#include "common/Soubory.h"
#include "controls/Modalni.h"
#include "controls/SEdit.h"
#include "platform/CilInstalace.h"
#include "platform/Disky.h"
#include "platform/Zastupci.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

#include <optional>

namespace velorin {
namespace {

bool LeziUvnitr(const QString& slozka, const QString& koren)
{
    const QString s = QFileInfo(slozka).canonicalFilePath();
    const QString k = QFileInfo(koren).canonicalFilePath();
    return !s.isEmpty() && !k.isEmpty() && s.startsWith(SeLomitkem(k));
}

// A precinct folder name as the installer gives it: five digits, a full stop, two digits.
bool JeNazevOkrsku(const QString& s)
{
    if (s.size() != 8 || s[5] != u'.')
        return false;
    for (int i = 0; i < 8; ++i)
        if (i != 5 && !(s[i] >= u'0' && s[i] <= u'9'))
            return false;
    return true;
}

// A precinct of the removal list as its station record describes it, and what the removal would delete of its data.
struct TOkrsekOdebrani
{
    QString nazevObce;
    int okrsek = 0;
    bool porizena = false;      // its data file lies in the precinct folder (data entered)
    bool vyexportovana = false; // its export flag is set, or its exported copy lies in the program's "Export"
};

// The precinct that the entry `polozka` of the group folder starts; nothing for a collection point or an entry
// whose station record cannot be read.
std::optional<TOkrsekOdebrani> PopisOkrsku(const QString& skupina, const QString& polozka)
{
    try {
        TShellLinkInfo info;
        NactiZastupce(NajdiSoubor(skupina, polozka + PriponaZastupce), info);
        const QString argumenty = info.Arguments.trimmed();
        if (!JeNazevOkrsku(argumenty) || QDir::isRelativePath(info.WorkingDirectory.trimmed()))
            return std::nullopt;
        const QString program = SeLomitkem(QDir::cleanPath(info.WorkingDirectory.trimmed()));
        const QString slozka = SeLomitkem(NajdiSoubor(program, QStringLiteral("Data/") + argumenty));
        const auto st = CtiPrvniZaznam<TStanice>(NajdiSoubor(slozka, QStringLiteral("STANICE.RCD")));
        TOkrsekOdebrani o;
        o.nazevObce = st.Nazev.text().trimmed();
        o.okrsek = st.Okrsek;
        // The data files: state letter, round letter, municipality, "." and the precinct in five digits.
        const QString archiv = QStringLiteral("?") + st.Obec.text().trimmed() + u'.' +
                               QStringLiteral("%1").arg(st.Okrsek, 5, 10, QChar(u'0'));
        o.porizena = !PrvniSoubor(slozka, u'E' + archiv).isEmpty() || !PrvniSoubor(slozka, u'O' + archiv).isEmpty();
        o.vyexportovana =
            st.Exportovano.text() == u'A' ||
            !PrvniSoubor(SeLomitkem(NajdiSoubor(program, QStringLiteral("Export"))), u'O' + archiv).isEmpty();
        return o;
    } catch (const EVelorin&) {
        return std::nullopt;
    }
}

} // namespace

QString TForm1::Rok() const
{
    // The four characters in front of the extension of the uninstaller's name ("Zeridav2024" gives 2024).
    QString jmeno = m_inst.VlastniJmeno();
    if (const qsizetype tecka = jmeno.lastIndexOf(u'.'); tecka > 0)
        jmeno.truncate(tecka);
    return jmeno.right(4);
}

QString TForm1::KorenInstalace() const
{
    const QString skupina = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok() + u'/';
    const QString odkaz = NajdiSoubor(skupina, QStringLiteral("Zeridav") + Rok() + PriponaZastupce);
    TShellLinkInfo info;
    NactiZastupce(odkaz, info);
    if (info.WorkingDirectory.trimmed().isEmpty() || QDir::isRelativePath(info.WorkingDirectory))
        throw EVelorin(QStringLiteral("Zástupce „%1“ neuvádí adresář instalace; nic nebylo odebráno.").arg(odkaz));
    const QString koren = SeLomitkem(QDir::cleanPath(info.WorkingDirectory));
    // Only a folder that holds the uninstaller is an installation root: a forged entry deletes nothing.
    const QFileInfo odinstalator(NajdiSoubor(koren, SouborProgramu(QStringLiteral("Zeridav") + Rok())));
    if (koren == QStringLiteral("/") || QDir(koren).isRoot() || odinstalator.isSymLink() || !odinstalator.isFile())
        throw EVelorin(QStringLiteral("Adresář „%1“ neobsahuje odinstalační program; nic nebylo odebráno.").arg(koren));
    return koren;
}

void TForm1::RezimOdebrani()
{
    setWindowTitle(QStringLiteral("Veroz"));
    Panel1->setText(QStringLiteral("Odebrání programu"));
    POdinstalace->show();
    NaplnSeznam();
}

void TForm1::NaplnSeznam()
{
    Zaostri(CheckListBox1);
    CheckListBox1->clear();
    const QString skupina = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok() + u'/';
    for (const QString& soubor : SouboryPodleMasky(skupina, u'*' + PriponaZastupce)) {
        // Program entries carry the hyphen of "Velor-Grp"; the uninstall entry has none.
        if (soubor.toUpper().indexOf(u'-') < 1)
            continue;
        // A precinct is shown with its number and municipality, the entry's name after them.
        const QString jmeno = soubor.chopped(PriponaZastupce.size());
        QString text = jmeno;
        if (const auto okrsek = PopisOkrsku(skupina, jmeno); okrsek && !okrsek->nazevObce.isEmpty())
            text = QStringLiteral("Okrsek %1 obce %2 (%3)").arg(okrsek->okrsek).arg(okrsek->nazevObce, jmeno);
        auto* polozka = new QListWidgetItem(text, CheckListBox1);
        polozka->setData(Qt::UserRole, jmeno);
        polozka->setFlags(polozka->flags() | Qt::ItemIsUserCheckable);
        polozka->setCheckState(Qt::Unchecked);
    }
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
}

void TForm1::OdebratVse()
{
    const Qt::CheckState stav = CheckBox2->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(stav);
}

void TForm1::OdeberPolozku(const QString& polozka, const QString& koren)
{
    const QString skupina = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok() + u'/';
    const QString odkaz = NajdiSoubor(skupina, polozka + PriponaZastupce);
    TShellLinkInfo info;
    NactiZastupce(odkaz, info);
    const QString argumenty = info.Arguments.trimmed();
    if (!argumenty.isEmpty() && !JeNazevOkrsku(argumenty))
        throw EVelorin(QStringLiteral("„%1“: neplatný název okrsku „%2“; nic nebylo smazáno.").arg(polozka, argumenty));
    // Only what the entry names inside the installation root is deleted; anything else leaves the entry alone.
    const QString slozka = SeLomitkem(QDir::cleanPath(info.WorkingDirectory));
    const QFileInfo program(QDir::cleanPath(info.WorkingDirectory));
    const bool chybi = !info.WorkingDirectory.trimmed().isEmpty() && QDir::isAbsolutePath(info.WorkingDirectory) &&
                       !program.exists() && !program.isSymLink();
    if (chybi) {
        // A program folder deleted by hand leaves nothing to delete but the entry.
    } else if (info.WorkingDirectory.trimmed().isEmpty() || !LeziUvnitr(slozka, koren)) {
        throw EVelorin(QStringLiteral("„%1“: adresář „%2“ neleží v adresáři instalace %3; nic nebylo smazáno.")
                           .arg(polozka, info.WorkingDirectory, koren));
    } else if (argumenty.isEmpty()) {
        SmazStrom(slozka, koren);
    } else {
        const QString data = SeLomitkem(NajdiSoubor(slozka, QStringLiteral("Data")));
        SmazStrom(NajdiSoubor(data, argumenty), koren);
        // The folder "Data" goes only when no precinct is left in it, and the program folder with it.
        if (QFileInfo(data).isDir() && SmazPrazdne(data, koren))
            SmazStrom(slozka, koren);
    }
    SmazSoubor(NajdiSoubor(m_inst.SlozkaPlochy(), polozka + PriponaZastupce));
    SmazSoubor(odkaz);
}

void TForm1::BOdebratClick()
{
    if (CheckListBox1->count() == 0) {
        UkonciProgram(0);
        return;
    }
    const QString koren = KorenInstalace();
    const QString slozkaSkupiny = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok() + u'/';
    QStringList chyby;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* p = CheckListBox1->item(i);
        if (p->checkState() != Qt::Checked)
            continue;
        const QString jmeno = p->data(Qt::UserRole).toString();
        // Entered or exported data go only when the user confirms it; "Ne" (the default) keeps the precinct.
        if (const auto okrsek = PopisOkrsku(slozkaSkupiny, jmeno);
            okrsek && (okrsek->porizena || okrsek->vyexportovana)) {
            const QString otazka = QStringLiteral("Okrsek %1 obce %2 má %3 data. Opravdu je odstranit?")
                                       .arg(okrsek->okrsek)
                                       .arg(okrsek->nazevObce, okrsek->vyexportovana ? QStringLiteral("vyexportovaná")
                                                                                     : QStringLiteral("pořízená"));
            if (!OtazkaSNe(this, QStringLiteral("Veroz"), otazka))
                continue;
        }
        try {
            OdeberPolozku(jmeno, koren);
        } catch (const EVelorin& e) {
            chyby << e.zprava();
        }
    }
    NaplnSeznam();
    if (!chyby.isEmpty())
        ChybovaZprava(this, chyby.join(u'\n'));
    if (CheckListBox1->count() > 0 || !chyby.isEmpty())
        return;

    // Nothing is left: the work folder, the group folder, the uninstaller copy and, when empty, the root.
    // Work folders left by an interrupted installation go only when they carry the installer's mark.
    const QStringList pracovni = QDir(koren).entryList({QStringLiteral("temp"), QStringLiteral("temp.velorinst*")},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& jmeno : pracovni)
        if (JePracovniSlozka(koren + jmeno))
            SmazPracovniSlozku(koren + jmeno, koren);
    // What the installations put into the root, as their list names it (the uninstaller's runtime among it);
    // whatever the user put there stays, and so does a folder of ours that holds it.
    try {
        OdeberPodleSeznamu(koren);
    } catch (const EVelorin& e) {
        chyby << e.zprava();
    }
    const QString skupina = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok();
    SmazStrom(NajdiCestu(skupina), m_inst.SlozkaProgramu());
    SmazSoubor(NajdiSoubor(koren, SouborProgramu(QStringLiteral("Zeridav") + Rok())));
    if (!chyby.isEmpty())
        ChybovaZprava(this, chyby.join(u'\n'));
    if (QDir(koren).isEmpty() && QDir().rmdir(koren))
        Informace(this, QStringLiteral("Veroz"), QStringLiteral("Byla provedena úplná odinstalce"));
    else
        Informace(this, QStringLiteral("Veroz"), QStringLiteral("Pro úplnou odinstalaci odeberte adresář ") + koren);
    UkonciProgram(0);
}

void TForm1::Test()
{
    const int pripad = StrToInt(ETCase->text());
    const QString slozka = m_inst.ProgramovaSlozka();
    auto radek = [this](const QString& r) { MTest->appendPlainText(r); };
    switch (pripad) {
    case 0:
        SmazPracovniSlozku(m_inst.PracovniSlozka(), m_inst.Koren());
        UkonciProgram(0);
        break;
    case 1:
        MTest->clear();
        break;
    case 2: {
        // A plain name inside the program folder only.
        const QString jmeno = ETP1->text();
        if (jmeno.isEmpty() || jmeno.contains(u'/') || jmeno == QStringLiteral("..") || jmeno == u'.')
            throw EInOutError(jmeno, QStringLiteral("neplatný název souboru"));
        const QByteArray data = CtiSoubor(NajdiSoubor(slozka, jmeno));
        const auto kodovani = QStringConverter::encodingForData(data);
        QStringDecoder dekoder(kodovani.value_or(QStringConverter::Utf8));
        radek(QString(dekoder.decode(data)));
        radek(QStringLiteral("(2)"));
        break;
    }
    case 101:
        ZapisSouborAtomicky(NajdiSoubor(slozka, QStringLiteral("test.log")), MTest->toPlainText().toUtf8());
        radek(QStringLiteral("(101)"));
        break;
    case 301:
        Volby.ProgramDir = slozka;
        NactiPristupy();
        radek(QString::fromUtf8(Volby.PristupyText));
        radek(QStringLiteral("(301)"));
        break;
    case 701:
        NactiZarizeni();
        for (const TZarExp& z : Mechaniky.ZarExp) {
            radek(z.Pozice);
            radek(QString::number(z.Size));
            radek(QString::number(z.Free));
        }
        radek(QStringLiteral("(701)"));
        break;
    case 901: {
        // The folders of the running installer (its wizard takes no parameters), never the installed program's:
        // the test archive must not land among the commission's data.
        NastavAdresare(m_inst.VlastniSlozka() + m_inst.VlastniJmeno(), {});
        radek(Volby.StationDir);
        radek(Volby.DataDir);
        radek(Volby.ProgramDir);
        TIdentOkrsku k;
        k.Obec.setText(QStringLiteral("123456"));
        k.Okrsek = 4001;
        VycistiT5();
        Volby.DataT5.PmJmeno1.setText(QStringLiteral("1234567890"));
        Volby.DataT5.PmJmeno2.setText(QStringLiteral("ABCDEFGHIJ"));
        Volby.DataT5.Nahodne = 445566;
        radek(QString::number(Volby.DataT5.Nahodne));
        ZapisArchiv(k, QStringLiteral("M"));
        VycistiT5();
        NactiArchiv(k, QStringLiteral("M"));
        radek(QString::number(Volby.DataT5.Nahodne));
        radek(Volby.DataT5.PmJmeno1.text());
        radek(Volby.DataT5.PmJmeno2.text());
        break;
    }
    case 902:
        NastavAdresare(m_inst.VlastniSlozka() + m_inst.VlastniJmeno(), {});
        radek(Volby.StationDir);
        radek(Volby.DataDir);
        radek(Volby.ProgramDir);
        break;
    case 991:
        Volby.ProgramDir = slozka;
        radek(OdeberDisk(ETP1->text(), slozka) ? QStringLiteral("result: true") : QStringLiteral("result: false"));
        break;
    case 993:
        Volby.ProgramDir = slozka;
        ImportCiselnikuPM(Volby.StationDir, Volby.Stanice);
        radek(QStringLiteral("nciselniky_xml"));
        Volby.StationDir = slozka;
        ImportCiselniku(Volby.StationDir, Volby.Stanice);
        radek(QStringLiteral("nciselniky_rcd"));
        break;
    default:
        break;
    }
}

} // namespace velorin
