#pragma once
// The installer's window in the GUI tests: the engine's test kit and platform double, the window with test
// services (file systems, folder chooser, the end of the program recorded), and typing with the keyboard.

#include "../unit/test_instalator_pomoc.h" // platform double, kits, batch mode

#include "Pruvodce.h"
#include "controls/Modalni.h"
#include "controls/Okna.h"
#include "controls/SEdit.h"
#include "platform/Zastupci.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <ostream>

namespace velorin::test {

// Types the text into the focused widget one character at a time (Czech letters included).
inline void Pis(const QString& text)
{
    for (QChar znak : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(znak), Qt::NoModifier);
}

// Delivers posted events: a posted Tab, a queued exit handler and the focus changes it makes.
inline void Zpracuj()
{
    for (int kolo = 0; kolo < 4; ++kolo) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// A key on the focused widget, and what follows from it.
inline void Klavesa(Qt::Key klavesa)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QTest::keyClick(w, klavesa);
    Zpracuj();
}

inline QString Fokus()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

class PruvodceTest : public TInstalatorTest
{
protected:
    void SetUp() override
    {
        TInstalatorTest::SetUp();
        Modalni::Vymaz();
#ifdef Q_OS_WIN
        // Windows offers fixed drives by their letters; their free space comes from the platform double.
        pismena = true;
        disky = {QStringLiteral("C:/")};
#else
        disky = {tmp.path()};
#endif
    }
    void TearDown() override
    {
        okno.reset();
        EXPECT_EQ(Modalni::Neocekavanych(), 0)
            << "modal window without a prepared answer: " << TextyZprav().join(" | ").toStdString();
        EXPECT_EQ(Modalni::PripravenychOdpovedi(), 0) << "prepared answer not used";
        Modalni::Vymaz();
    }

    // The window over the installer at `cesta`, started and shown.
    TForm1& Otevri(const QString& cesta)
    {
        TSluzbyPruvodce s;
        s.pevneDisky = [this] { return disky; };
        s.diskyPismeny = pismena;
        s.vyberSlozku = [this](QWidget*, const QString& start) {
            ++vyberu;
            startVyberu = start;
            return vybrana;
        };
        if (skutecnyVyber)
            s.vyberSlozku = VychoziSluzby().vyberSlozku;
        s.konec = [this](int kod) { konec = kod; };
        okno = std::make_unique<TForm1>(platforma, cesta, s);
        okno->Inicializace();
        if (!okno->Ukonceno()) {
            okno->show();
            okno->activateWindow();
            QApplication::setActiveWindow(okno.get());
            Zpracuj();
        }
        return *okno;
    }

    template <class T = QWidget> T* Prvek(const char* jmeno)
    {
        T* w = okno->findChild<T*>(QString::fromLatin1(jmeno));
        EXPECT_NE(w, nullptr) << jmeno;
        return w;
    }

    static QStringList TextyZprav()
    {
        QStringList texty;
        for (const auto& z : Modalni::Zobrazena())
            texty << z.text;
        return texty;
    }

    // The folder the drive panel offers first: "Veroz" in the home folder on Linux; on Windows "C:\Veroz".
    QString NabizenyAdresar() const
    {
        return QDir::toNativeSeparators(pismena ? disky.first() + "Veroz" : domov + "Veroz");
    }

    // The installation goes into the test's folder domov + "Veroz". On Linux the panel offers it; on Windows it
    // offers "C:\Veroz", a folder of the whole computer that a test must not fill, so the test's folder is
    // written into the field in its place.
    void AdresarTestu()
    {
        if (pismena)
            Prvek<TSEdit>("EAdresar")->setText(QDir::toNativeSeparators(domov + "Veroz"));
    }

    // Walks the precinct wizard from the drive panel with Enter alone; the answers of the fields typed.
    void OkrsekKlavesnici(const QString& obec, const QString& okrsek)
    {
        ASSERT_EQ(Fokus(), "BPokracovat");
        AdresarTestu();
        Klavesa(Qt::Key_Return); // "Pokračovat"
        ASSERT_EQ(Fokus(), "EKolo");
        Klavesa(Qt::Key_Return); // the round: the kit is unpacked
        ASSERT_EQ(Fokus(), "ECisloObce");
        Pis(obec);
        Klavesa(Qt::Key_Return);
        ASSERT_EQ(Fokus(), "ECisloOkrsku");
        Pis(okrsek);
        Klavesa(Qt::Key_Return);
        ASSERT_EQ(Fokus(), "BInstalovaOkrsek");
    }

    QStringList disky;
    bool pismena = false; // the disks are drive letters (as on Windows)
    QString vybrana;
    int vyberu = 0;
    QString startVyberu;        // where the folder chooser was opened last
    bool skutecnyVyber = false; // the program's own folder chooser instead of the answer `vybrana`
    std::optional<int> konec;
    std::unique_ptr<TForm1> okno;
};

} // namespace velorin::test
