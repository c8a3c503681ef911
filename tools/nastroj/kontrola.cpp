// velorin-nastroj kontrola SLOZKA: the full check run over a stored precinct, printed as the control protocol.

#include "DataOkrsku.h"
#include "Prikazy.h"

#include "common/Docasne.h"
#include "common/Soubory.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace nastroj {
namespace {

using namespace velorin;

QByteArray AnoNe(bool b)
{
    return b ? "ano" : "ne";
}

int Kontrola(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Pouziti();
    // cleanPath drops a trailing slash. Without it "data/123/" would have an empty file name, and
    // NastavSlozkyOkrsku would not get "123" as the parameter.
    const QString slozka = NajdiCestu(QDir::cleanPath(QFileInfo(argumenty.first()).absoluteFilePath()));
    if (!QFileInfo(slozka).isDir())
        throw EInOutError(slozka, PopisSystemoveChyby(ENOENT));
    NastavSlozkyOkrsku(slozka);
    NactiDataOkrsku();

    TCisChyb cisChyb;
    TChybProt prot(cisChyb);
    {
        // The global Chyby gets pointers to locals of this function, so the redirection is
        // confined to a block that ends before cisChyb and prot are destroyed.
        const TDocasne katalog(Chyby.CisChyb, &cisChyb);
        const TDocasne protokol(Chyby.ChybProt, &prot);
        ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
    }

    QByteArray vystup;
    for (int i = 0; i < prot.Pocet(); ++i) {
        // Codes are padded to two places, so 5 prints as " 5 - " and 62 as "62 - ".
        const QString kod = QString::number(prot.VratChybu(i).Chyba).rightJustified(2, u' ');
        vystup += (kod + QStringLiteral(" - ") + prot.VratHlaskuParam(i)).toUtf8() + '\n';
    }
    if (prot.Pocet() == 0)
        vystup += QStringLiteral("Nebyly zjištěny žádné chyby\n").toUtf8();
    // This line follows the findings even when there are none.
    vystup += "ZjistenaChyba=" + AnoNe(Chyby.ZjistenaChyba) +
              " ZjistenaPropustitelna=" + AnoNe(Chyby.ZjistenaPropustitelna) +
              " ZjistenoUpozorneni=" + AnoNe(Chyby.ZjistenoUpozorneni) + '\n';
    Vypis(vystup);
    // Findings do not change the exit status; a script has to read the flags on the last line.
    return 0;
}

const bool registrovano =
    RegistrujPrikaz("kontrola", "SLOZKA   provede kontroly dat okrsku ve složce stanice a vypíše protokol", &Kontrola);

} // namespace
} // namespace nastroj
