#pragma once
// The installer's engine: start-up checks, the kit's settings, the look-ups behind the wizard's fields, kit
// unpacking and the installation run. It knows no windows: the wizard and the batch mode drive it, show its
// messages and answer its one question.

#include "JmenaHodnoty.h"

#include "common/Nastaveni.h"
#include "common/Vyjimky.h"
#include "common/Zaznamy.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace velorin {

// Services of the platform the engine asks for; the program passes the real ones, tests a double.
class TPlatformaInstalace
{
public:
    virtual ~TPlatformaInstalace() = default;
    virtual bool MaTiskarnu() = 0;
    // A monospaced font of this family is present.
    virtual bool JePismo(const QString& rodina) = 0;
    virtual QString VerzeWindows() = 0;
    virtual QDateTime Ted() = 0;
    // Bytes available to the user on the file system that holds `slozka` (or its nearest existing parent);
    // -1 when unknown.
    virtual qint64 VolneMisto(const QString& slozka) = 0;
    // The user's desktop and applications folders, each ending with "/".
    virtual QString SlozkaPlochy() = 0;
    virtual QString SlozkaProgramu() = 0;
    // The installer runs with the rights of the system's administrator (root).
    virtual bool JeSpravceSystemu() = 0;
    // Prints the lines on the default printer in the font, 12 points; when no printer takes the job, writes
    // them as the PDF file `nahradniPdf`. Returns the printer's name or the PDF's path.
    virtual QString TiskniProtokol(const QStringList& radky, const QString& pismo, bool vychodoevropska,
                                   const QString& nahradniPdf) = 0;
};

// A condition that ends the installer: the message is shown, then the program ends.
class EKonecInstalatoru : public EVelorin
{
public:
    using EVelorin::EVelorin;
};

// The answer to a typed value: accepted, or refused with a message (empty when the field is only reset).
struct TOdpoved
{
    bool prijato = true;
    QString zprava;
    static TOdpoved Ano() { return {}; }
    static TOdpoved Ne(const QString& zprava = QString()) { return {false, zprava}; }
};

// A district number of the code lists cut to two characters, with "0" before a single character ("5" -> "05").
QString DvaZnakyObvodu(const QString& obvod);
// A district that names files and shortcuts: its two-digit form; EVelorin naming `odkud` unless the whole text
// is one or two digits, so that no name built from it leads out of its folder.
QString BezpecnyObvod(const QString& obvod, const QString& odkud);

class TInstalator
{
public:
    static inline const QString kSkupina = QStringLiteral("Zozuz2024");
    static inline const QString kOdinstalace = QStringLiteral("Zeridav2024");
    static inline const QString kPracovni = QStringLiteral("temp");

    TInstalator(TPlatformaInstalace& platforma, const QString& cestaInstalatoru);

    // Called with every log line (the wizard's log memo, the batch mode's standard error).
    std::function<void(const QString&)> priZapisuLogu;
    // Called with notices that are not part of the log (where the protocol went, a file not copied).
    std::function<void(const QString&)> priOznameni;

    // Start-up. `otazkaOkrsek` is asked when the kit holds both the precinct ("O") settings file and the
    // other one; true takes the precinct file. EKonecInstalatoru for a missing printer or font.
    void Inicializace(const std::function<bool()>& otazkaOkrsek);
    // Started as the uninstaller copy: nothing but the folders was set up.
    bool RezimOdebrani() const { return m_odebrani; }

    // ---- The kit's settings ----
    const TIniSoubor& Ini() const { return m_ini; }
    QString Instalace(const QString& klic) const;
    bool PrebiraciMisto() const;
    bool Demo() const { return Instalace(QStringLiteral("demo")) == u'A'; }
    bool LogRezim() const { return Instalace(QStringLiteral("Log")) == u'A'; }
    QString Titulek() const;
    QString JmenoIni() const { return m_jmenoIni; }
    QString Pismo() const { return m_pismo; }
    QString PriponaPisma() const { return m_priponaPisma; }
    QString VerzeWindows() const { return m_verzeWindows; }
    QString Dnes() const { return m_dnes; }
    const QStringList& Log() const { return m_log; }
    void ZapisLog(const QString& radek);
    void Oznam(const QString& text) const;

    // ---- Folders ----
    QString SlozkaPlochy() const { return m_plocha; }
    QString SlozkaProgramu() const { return m_programy; }
    QString SlozkaSkupiny() const { return m_programy + kSkupina + u'/'; }
    QString VlastniSlozka() const { return m_vlastniSlozka; }
    QString VlastniJmeno() const { return m_vlastniJmeno; }
    QString Koren() const { return m_koren; }
    bool KorenZnam() const { return !m_koren.isEmpty(); }
    QString VychoziKoren() const;
    // Whether the folder has room for an installation: more than 30 units of 1,028,576 bytes free.
    enum class TMisto { Dost, Malo, Nezname };
    TMisto MistoProInstalaci(const QString& slozka) const;
    bool DostatekMista(const QString& slozka) const { return MistoProInstalaci(slozka) == TMisto::Dost; }
    // What is said when a folder has no room or its free space cannot be read: "Málo místa pro instalaci" or
    // the word that the free space of `slozka` cannot be determined.
    static QString ZpravaOMistu(TMisto misto, const QString& slozka);
    // A folder may become the installation root when it is new or empty or holds an earlier installation (its
    // list of SouboryInstalace.h or the uninstaller); refused with a message naming it otherwise.
    TOdpoved KontrolaKorene(const QString& adresar) const;
    // Why the folder cannot be the installation root, as a Czech message naming it; empty when it can. Refused
    // are a folder that another user owns or can write into, or one above it that lets another user replace it
    // (NebezpecnyKoren), and a path with "%", which the Exec line of a desktop entry cannot carry to the program.
    QString ProcNelzeKoren(const QString& slozka) const;
    // Creates the folder with its parents (KontrolaKorene, and ProcNelzeKoren before and after) and takes it, its
    // links resolved, as the installation root, which gets the list of the installation at once. EVelorin with the
    // reason when it cannot be the root.
    void Pokracovat(const QString& adresar);
    QString NazevAdresare() const;
    QString ProgramovaSlozka() const { return m_koren + NazevAdresare() + u'/'; }
    // The work folder: "temp" of the root, unless a "temp" there is not the installer's own (it lacks the mark
    // of SouboryInstalace.h); then the first of "temp.velorinst", "temp.velorinst2", ... that is free or marked.
    QString PracovniSlozka() const { return m_koren + m_pracovni + u'/'; }
    // The installation root that the uninstall shortcut names, or an empty string unless that is an absolute
    // path of a folder holding the uninstaller.
    QString KorenZOdinstalace() const;

    // ---- Wizard ----
    TOdpoved KontrolaHesla(const QString& heslo);
    // The round that today's date gives: "2" after 30 January 2025, else "1".
    QString PrepniKolo() const;
    // Takes the round, completes the folder replacements that a crash interrupted in any round, reads an existing
    // installation (NactiOkrsky or NactiPm) and unpacks the kit. Returns whether an installation was found.
    // EKonecInstalatoru when the root of an existing installation is no longer safe (ProcNelzeKoren).
    bool Kolo(const QString& kolo);
    bool NactiOkrsky();
    bool NactiPm();
    void RozbalSadu();
    TOdpoved ECisloObce(const QString& obec);
    TOdpoved ECisloOkrsku(const QString& okrsek);
    TOdpoved EStanice(const QString& stanice);
    TOdpoved EHesloSpravce(const QString& heslo, const QString& opakovani);
    TOdpoved EInstaluje(const QString& jmeno);
    void NastavCastecnou(bool castecna) { m_castecna = castecna; }

    // ---- Installation ----
    void BInstalovat();
    QStringList RadkyProtokolu() const;

    // Values the wizard shows.
    QString kolo;
    QString obec, nazevObce;
    QString okrsek; // five digits
    QStringList seznamObvodu;
    QString aktObvod;
    QString stanice, cisloPm, nazevPm, okres, obecPm;
    QString instaluje;
    bool castecna() const { return m_castecna; }

private:
    void ZvolIni(const std::function<bool()>& otazkaOkrsek);
    void NastavKoren(const QString& koren);
    QString KlicSady() const;
    void Smaz(const QString& cesta);
    void ZkopirujOdinstalator(const QString& slozka);
    // The DLLs of a Windows kit's runtime, from beside the installer into the program folder `slozka`.
    void ZkopirujKnihovnyProgramu(const QString& slozka);
    // The three kinds of installation, each a sequence of the steps below.
    void InstalujOkrsek(const QString& programovaSlozka);
    void InstalujPrebiraciMisto(const QString& programovaSlozka, const QDateTime& ted);
    // A partial installation of a collection point: the program file and its digest in STANICE.RCD only.
    void AktualizujProgramPM(const QString& programovaSlozka, const QDateTime& ted);
    // MD5Prog of the kit into the existing STANICE.RCD; the rest of the file stays as it is.
    void ZapisMD5Prog(const QString& programovaSlozka);
    // What the new program folder of a collection point takes over from the old one.
    void PrevezmiZeStareSlozky(const QString& programovaSlozka, const QString& nova);
    // The program folder with "Data" and "Export" and the files of the work folder; the program made executable.
    void NaplnProgramovouSlozku(const QString& programovaSlozka, const QString& spustitelny);
    // The administrator SPRAVCE in the access list and a new activity log recording the installation.
    void ZalozSpravce(const QDateTime& ted);
    // seznamObvodu: the districts of all municipalities the collection point serves.
    void NactiObvodyPrebiracihoMista(const QString& programovaSlozka);
    // The station record of a precinct; that of a collection point, written unless one is there already.
    TStanice StaniceOkrsku();
    TStanice StanicePrebiracihoMista(const QString& programovaSlozka);
    // The fields of a new station record that come from this installation: round, font suffix, system version.
    void DoplnZInstalace(TStanice& st) const;
    // The code lists of the station into record files of the program folder.
    void ImportujCiselniky(const TStanice& st, const QString& programovaSlozka);
    // The precinct's new folder: an empty vote record and its copies of the code lists.
    void NaplnSlozkuOkrsku(const QString& programovaSlozka, const QString& nova);
    void VytvorZastupceInstalace(const QString& programovaSlozka);
    void ZapisCiselnikAkci(const QString& programovaSlozka);
    void ZapisCiselnikChyb(const QString& programovaSlozka);
    void DoplnOkresAObvody(TStanice& st);
    void ZapisProtokolALog(const QString& programovaSlozka);
    void UklidPracovniSlozku();
    void OverKopii(const QStringList& preskocene);

    TPlatformaInstalace& m_platforma;
    QString m_cestaInstalatoru;
    QString m_vlastniJmeno;  // upper-cased, without folder
    QString m_vlastniSlozka; // ends with "/"
    QString m_predpona;
    QString m_plocha, m_programy;
    QString m_jmenoIni;
    TIniSoubor m_ini;
    QString m_koren;
    QString m_pracovni = kPracovni;
    QString m_dnes;
    QString m_pismo, m_priponaPisma;
    QString m_verzeWindows;
    QStringList m_log;
    TJmenaHodnoty m_hodnoty; // the record of the last look-up
    QString m_digestSpravce; // HashHesla of the administrator's password, never the password
    bool m_castecna = false;
    bool m_odebrani = false;
};

} // namespace velorin
