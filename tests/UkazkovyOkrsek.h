#pragma once
// The sample precinct of the test suites: its station record, the municipality's precincts, the district and
// its candidates, and an error catalogue, built as records and written as the installation leaves them. The
// fields give what the suites vary; the defaults are municipality 500011 "Žďár nad Sázavou", precinct 2 in
// district 41, round 1. (tests/fixtures/ukazka.py stays a writer of its own: it checks the record layouts
// independently of this code.)

#include "Pomucky.h"

#include "common/Zaznamy.h"

#include <initializer_list>
#include <vector>

namespace velorin::test {

// One entry of the error catalogue: the code, the type letter of its class and the short text (UTF-8).
struct ChybaKatalogu
{
    int kod;
    const char* typ;
    const char* text;
};

// The error catalogue CISCHYB.RCD in `slozka` with these entries.
inline void ZapisKatalogChyb(const QString& slozka, std::initializer_list<ChybaKatalogu> chyby)
{
    std::vector<TChybaInfo> zaznamy;
    for (const ChybaKatalogu& c : chyby) {
        TChybaInfo z;
        z.Chyba = c.kod;
        z.TypChyby.setText(QString::fromUtf8(c.typ));
        z.ZkrText.setText(QString::fromUtf8(c.text));
        zaznamy.push_back(z);
    }
    ZapisRecords(slozka + "CISCHYB.RCD", zaznamy);
}

struct UkazkovyOkrsek
{
    QString obec = "500011";
    QString nazev = S("Žďár nad Sázavou");
    int okrsek = 2;
    QString kolo = "1";
    QString obvod = "41";
    QString nazevObvodu = S("Benešov");

    // The station record: municipality, precinct, round and district.
    TStanice Stanice() const
    {
        TStanice s;
        s.Obec.setText(obec);
        s.Nazev.setText(nazev);
        s.Okrsek = okrsek;
        s.Kolo.setText(kolo);
        s.Obvod.setText(obvod);
        s.NazevObvodu.setText(nazevObvodu);
        return s;
    }

    // The municipality's precincts: 1 to 10, all in the district.
    TOkrsky Okrsky() const
    {
        TOkrsky o;
        o.Obec.setText(obec);
        o.NazevObce.setText(nazev);
        o.Obvod.setText(obvod);
        for (int i = 0; i < 10; ++i) {
            o.MinOkrsek[i].setText(i == 0 ? "1" : "0");
            o.MaxOkrsek[i].setText(i == 0 ? "10" : "0");
        }
        return o;
    }

    // The district record with the number of candidates as the code list writes it.
    TObvody Obvod(const QString& pocetKandidatu) const
    {
        TObvody o;
        o.Obvod.setText(obvod);
        o.NazevObvodu.setText(nazevObvodu);
        o.PocetKandidatu.setText(pocetKandidatu);
        return o;
    }

    // The candidate `cislo` of the district (numbered in two columns), built on `zaklad`.
    TKandidat Kandidat(int cislo, const char* jmeno, const char* prijmeni, TKandidat zaklad = {}) const
    {
        zaklad.Obvod.setText(obvod);
        zaklad.CisloKandidata.setText(QString::number(cislo).rightJustified(2));
        zaklad.Jmeno.setText(QString::fromUtf8(jmeno));
        zaklad.Prijmeni.setText(QString::fromUtf8(prijmeni));
        return zaklad;
    }

    // The files a station folder holds after the installation: the station (not yet exported), the
    // municipality's precincts and one candidate.
    void ZapisInstalaci(const QString& slozka) const
    {
        TStanice s = Stanice();
        s.Exportovano.setText("N");
        ZapisRecords(slozka + "STANICE.RCD", std::vector{s});
        ZapisRecords(slozka + "OKRSKY.RCD", std::vector{Okrsky()});
        ZapisRecords(slozka + "KANDIDAT.RCD", std::vector{Kandidat(1, "Jan", "Novák")});
    }
};

} // namespace velorin::test
