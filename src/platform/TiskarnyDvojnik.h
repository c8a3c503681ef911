#pragma once
// A print service for tests: its printers, their states, the default and the answer to a job are the test's,
// whatever printers the machine has. Every job sent is kept with its printer, title and copies, and the PDF its
// pages make.

#include "Tisk.h"

#include <QByteArray>
#include <QList>
#include <QMap>

namespace velorin {

class TTiskarnyDvojnik : public TTiskarny
{
public:
    struct TOdeslanaUloha
    {
        QString Tiskarna;
        QString Titulek;
        int Kopie = 1;
        QByteArray Pdf;
    };

    // Adds a printer (the first one added becomes the default unless Vychozi is set).
    void Pridej(const QString& jmeno, TStavTiskarny stav = TStavTiskarny::Pripravena);

    QStringList Nazvy() override;
    QString Vychozi() override;
    TStavTiskarny Stav(const QString& jmeno) override;
    // Keeps the job; the answer is Odmitnuti (empty: accepted).
    QString Odesli(const TTiskovaUloha& uloha) override;

    QString VychoziTiskarna;     // the default's name; empty: the first printer added
    QString Odmitnuti;           // the reason every job is refused with; empty: jobs are accepted
    QList<TOdeslanaUloha> Ulohy; // the jobs sent, refused ones too

private:
    QStringList m_poradi;
    QMap<QString, TStavTiskarny> m_stavy;
};

} // namespace velorin
