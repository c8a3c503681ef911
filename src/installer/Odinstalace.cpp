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
    const QFileInfo odinstalator(NajdiSoubor(koren, QStringLiteral("Zeridav") + Rok()));
    if (koren == QStringLiteral("/") || odinstalator.isSymLink() || !odinstalator.isFile())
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
        auto* polozka = new QListWidgetItem(soubor.chopped(PriponaZastupce.size()), CheckListBox1);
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
    // Only what the entry names inside the installation root is deleted; anything else leaves the entry alone.
    const QString slozka = SeLomitkem(QDir::cleanPath(info.WorkingDirectory));
    if (info.WorkingDirectory.trimmed().isEmpty() || !LeziUvnitr(slozka, koren))
        throw EVelorin(QStringLiteral("„%1“: adresář „%2“ neleží v adresáři instalace %3; nic nebylo smazáno.")
                           .arg(polozka, info.WorkingDirectory, koren));
    const QString argumenty = info.Arguments.trimmed();
    if (argumenty.isEmpty()) {
        SmazStrom(slozka, koren);
    } else {
        if (!JeNazevOkrsku(argumenty))
            throw EVelorin(
                QStringLiteral("„%1“: neplatný název okrsku „%2“; nic nebylo smazáno.").arg(polozka, argumenty));
        const QString data = SeLomitkem(NajdiSoubor(slozka, QStringLiteral("Data")));
        SmazStrom(NajdiSoubor(data, argumenty), koren);
        // The folder "Data" goes only when no precinct is left in it, and the program folder with it.
        if (QFileInfo(data).isDir() && QDir().rmdir(data))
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
    QStringList chyby;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* p = CheckListBox1->item(i);
        if (p->checkState() != Qt::Checked)
            continue;
        try {
            OdeberPolozku(p->text(), koren);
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
    // The uninstaller's runtime that the kit gave it (shared libraries, Qt plugins and translations, qt.conf).
    if (QFileInfo(koren + QStringLiteral("qt.conf")).isFile()) {
        for (const QString& cast : {QStringLiteral("lib"), QStringLiteral("plugins"), QStringLiteral("translations")})
            SmazStrom(koren + cast, koren);
        SmazSoubor(koren + QStringLiteral("qt.conf"));
    }
    const QString skupina = m_inst.SlozkaProgramu() + QStringLiteral("Zozuz") + Rok();
    SmazStrom(NajdiCestu(skupina), m_inst.SlozkaProgramu());
    SmazSoubor(NajdiSoubor(koren, QStringLiteral("Zeridav") + Rok()));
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
        radek(OdeberDisk(ETP1->text()) ? QStringLiteral("result: true") : QStringLiteral("result: false"));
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
