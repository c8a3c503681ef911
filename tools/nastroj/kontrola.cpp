// velorin-nastroj kontrola SLOZKA: the full check run over a stored precinct, printed as the control protocol.

#include "Prikazy.h"

#include "common/Archiv.h"
#include "common/Prevody.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace nastroj {
namespace {

using namespace velorin;

// Gives a program-wide value back its previous content when the scope ends, also on an error.
template <class T> struct Obnov
{
    explicit Obnov(T& cil) : cil(cil), puvodni(cil) {}
    ~Obnov() { cil = puvodni; }
    T& cil;
    T puvodni;
};

// The folders as the precinct program derives them: a station folder under "data" of the program folder is
// the program's parameter; any other folder holds everything itself.
void NastavSlozky(const QString& slozka)
{
    const QFileInfo info(slozka);
    const QDir rodic = info.dir();
    if (rodic.dirName().compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0) {
        QDir program = rodic;
        program.cdUp();
        NastavAdresare(program.absolutePath() + QStringLiteral("/Velorin"), {info.fileName()});
    } else {
        ProgramDir = StationDir = DataDir = info.absoluteFilePath() + u'/';
    }
}

// Loads the precinct data as the check command does; the archive's work files go to a private folder so
// that the station folder is left as it was.
void NactiDataOkrsku()
{
    NactiStanici();
    NactiKandidaty();
    AktOkrsek.Obec = Stanice.Obec;
    AktOkrsek.Okrsek = Stanice.Okrsek;
    const bool prijata =
        SouborExistuje(DataDir, JmenoArchivu(Stanice.Obec.text(), Stanice.Okrsek, QStringLiteral("O")));

    QTemporaryDir prace;
    if (!prace.isValid())
        throw EInOutError(prace.path(), prace.errorString());
    {
        const Obnov stanice(StationDir);
        StationDir = prace.path() + u'/';
        NactiArchiv(AktOkrsek, prijata ? QStringLiteral("O") : QStringLiteral("E"));
    }

    NactiHlaso();
    const QString pritomno = Hlaso.ClenuPritomno.text().trimmed();
    if (!pritomno.isEmpty() && pritomno != u'0' && pritomno != u'1') {
        NastavPocetClenu(StrToInt(pritomno));
        if (QFileInfo(NajdiSoubor(DataDir, QStringLiteral("KOMISE.RCD"))).size() > 0)
            NactiKomisi();
    }
}

QByteArray AnoNe(bool b)
{
    return b ? "ano" : "ne";
}

int Kontrola(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Pouziti();
    const QString slozka = NajdiCestu(QDir::cleanPath(QFileInfo(argumenty.first()).absoluteFilePath()));
    if (!QFileInfo(slozka).isDir())
        throw EInOutError(slozka, PopisSystemoveChyby(ENOENT));
    NastavSlozky(slozka);
    NactiDataOkrsku();

    TCisChyb cisChyb;
    TChybProt prot(cisChyb);
    const Obnov katalog(CisChyb);
    const Obnov protokol(ChybProt);
    CisChyb = &cisChyb;
    ChybProt = &prot;
    ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni);

    QByteArray vystup;
    for (int i = 0; i < prot.Pocet(); ++i) {
        const QString kod = QString::number(prot.VratChybu(i).Chyba).rightJustified(2, u' ');
        vystup += (kod + QStringLiteral(" - ") + prot.VratHlaskuParam(i)).toUtf8() + '\n';
    }
    if (prot.Pocet() == 0)
        vystup += QStringLiteral("Nebyly zjištěny žádné chyby\n").toUtf8();
    vystup += "ZjistenaChyba=" + AnoNe(ZjistenaChyba) + " ZjistenaPropustitelna=" + AnoNe(ZjistenaPropustitelna) +
              " ZjistenoUpozorneni=" + AnoNe(ZjistenoUpozorneni) + '\n';
    Vypis(vystup);
    return 0;
}

const bool registrovano =
    RegistrujPrikaz("kontrola", "SLOZKA   provede kontroly dat okrsku ve složce stanice a vypíše protokol", &Kontrola);

} // namespace
} // namespace nastroj
