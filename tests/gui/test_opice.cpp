// The monkey: random keys and clicks in the main window, the data-entry window, the export dialogs and every
// other dialog, F1 pressed in each with and without an active window, every modal window that comes up
// answered by the same monkey. The program must not crash (the sanitizer build runs it too) and what it stored
// must still be readable.
//
// Fixed seed and number of events; VELORIN_OPICE_SEMENO and VELORIN_OPICE_UDALOSTI choose others for a longer
// run.

#include "test_vstup_pomoc.h"
// after Pomoc.h, whose record writer would otherwise clash with the library's
#include "test_export_pomoc.h"

#include "common/Kontejner.h"
#include "entry/M_hlaska.h"
#include "platform/DiskyDvojnik.h"
#include "printing/Nahled.h"
#include "shell/Napoveda.h"
#include "shell/Z_export.h"
#include "shell/Z_info.h"
#include "shell/Z_infoE.h"
#include "shell/Z_okrsek.h"
#include "shell/Z_oprog.h"
#include "shell/Z_pockop.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTextBrowser>

#include <map>
#include <random>
#include <set>

using namespace velorin;
using namespace velorin::test;

namespace {

int CisloZProstredi(const char* jmeno, int vychozi)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(jmeno, &ok);
    return ok ? n : vychozi;
}

// Windows the monkey must not play in: the printing ones would print or ask for a file name.
bool JenZavrit(const QDialog& d)
{
    return d.inherits("velorin::TpreviewF") || d.inherits("QPrintDialog") || d.inherits("QFileDialog");
}

class TOpice
{
public:
    TOpice(unsigned semeno, int udalosti, QWidget* hlavni) : m_nahoda(semeno), m_zbyva(udalosti), m_hlavni(hlavni) {}

    int Zbyva() const { return m_zbyva; }
    const std::map<QString, int>& Druhy() const { return m_druhy; }
    const std::set<QString>& Okna() const { return m_okna; }

    // From now on every modal window is answered by the monkey. Exactly one answer is always prepared: each
    // answer prepares the next one first, for a window it may open itself.
    void Pripravit()
    {
        Modalni::setNextAnswer([this](QDialog& d) { Odpovez(d); });
    }

    // Closes what is still open: a question on the way is answered Yes.
    void ZavriVse()
    {
        m_zavirani = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_hlavni && w->isVisible() && !w->inherits("QMenu"))
                w->close();
        m_zavirani = false;
        Zpracuj();
    }

    // One random event into the window: a key where its focus is, a click somewhere in it, F1 with or without
    // an active window, a menu command of the main window.
    void Udalost(QWidget* okno)
    {
        if (m_zbyva <= 0 || !okno || !okno->isVisible())
            return;
        --m_zbyva;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && Nahoda(3) == 0)
            popup->close();
        QWidget* cil = QApplication::focusWidget();
        if (!cil || cil->window() != okno)
            cil = okno;
        const int druh = Nahoda(100);
        if (druh < 50) {
            Klavesa(cil);
        } else if (druh < 70) {
            Klik(okno, false);
        } else if (druh < 74) {
            Klik(okno, true);
        } else if (druh < 80) {
            Zaznamenej("F1");
            QTest::keyClick(cil, Qt::Key_F1);
        } else if (druh < 86) {
            Zaznamenej("F1 bez aktivního okna");
            QApplication::setActiveWindow(nullptr);
            QTest::keyClick(cil, Qt::Key_F1);
        } else if (druh < 90) {
            Zaznamenej("Escape v nápovědě");
            if (TNapovedaF* napoveda = OknoNapovedy(); napoveda && napoveda->isVisible())
                QTest::keyClick(napoveda->Prohlizec(), Qt::Key_Escape);
        } else if (druh < 95 && okno == m_hlavni) {
            Zaznamenej("příkaz menu");
            QList<QAction*> prikazy;
            for (QAction* a : m_hlavni->findChildren<QAction*>())
                if (a->isEnabled() && !a->isSeparator() && !a->menu())
                    prikazy << a;
            if (!prikazy.isEmpty())
                prikazy[Nahoda(int(prikazy.size()))]->trigger();
        } else {
            Zaznamenej("české znaky");
            for (QChar znak : S("ěščřžýáíéůúĚŠČŘŽ"))
                if (Nahoda(4) == 0)
                    Pis(cil, QString(znak));
        }
        Zpracuj();
    }

private:
    int Nahoda(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_nahoda); }
    void Zaznamenej(const char* druh) { ++m_druhy[QString::fromUtf8(druh)]; }

    void Klavesa(QWidget* cil)
    {
        Zaznamenej("klávesa");
        static const Qt::Key klavesy[] = {
            Qt::Key_Tab,       Qt::Key_Backtab,  Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape,
            Qt::Key_Backspace, Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
            Qt::Key_Home,      Qt::Key_End,      Qt::Key_F2,     Qt::Key_F3,     Qt::Key_F4,
            Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Space,  Qt::Key_Delete,
        };
        static const char znaky[] = "0123456789012345678901234567890123456789:.,-+ abcdefghijklmnopqrstuvwxyzAZ";
        const int volba = Nahoda(10);
        if (volba < 4) {
            QTest::keyClick(cil, klavesy[Nahoda(int(std::size(klavesy)))]);
        } else if (volba == 4) {
            const Qt::Key k[] = {Qt::Key_Return, Qt::Key_A, Qt::Key_O, Qt::Key_N, Qt::Key_E, Qt::Key_K};
            QTest::keyClick(cil, k[Nahoda(int(std::size(k)))], Nahoda(2) ? Qt::ControlModifier : Qt::AltModifier);
        } else {
            const int delka = 1 + Nahoda(5);
            for (int i = 0; i < delka; ++i)
                QTest::keyClick(cil, znaky[Nahoda(int(sizeof znaky) - 1)]);
        }
    }

    void Klik(QWidget* okno, bool dvakrat)
    {
        Zaznamenej(dvakrat ? "dvojklik" : "klik");
        const QPoint misto(Nahoda(std::max(okno->width(), 1)), Nahoda(std::max(okno->height(), 1)));
        QWidget* w = okno->childAt(misto);
        if (!w)
            w = okno;
        const QPoint uvnitr = w->mapFrom(okno, misto);
        if (dvakrat)
            QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, uvnitr);
        else
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, uvnitr);
    }

    void Odpovez(QDialog& d)
    {
        Pripravit();
        ++m_hloubka;
        m_okna.insert(QString::fromLatin1(d.metaObject()->className()));
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (m_zavirani) {
            QAbstractButton* ano =
                box ? (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))
                    : nullptr;
            if (ano)
                ano->click();
            else
                d.reject();
        } else if (JenZavrit(d) || m_hloubka > 4) {
            d.reject();
        } else {
            const int udalosti = m_hloubka > 3 ? 0 : Nahoda(box ? 4 : 40);
            for (int i = 0; i < udalosti && d.isVisible() && m_zbyva > 0; ++i)
                Udalost(&d);
            if (d.isVisible()) {
                QList<QAbstractButton*> tlacitka;
                for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                    if (b->isVisible() && b->isEnabled())
                        tlacitka << b;
                if (!tlacitka.isEmpty() && Nahoda(3) > 0)
                    tlacitka[Nahoda(int(tlacitka.size()))]->click();
                Zpracuj();
            }
        }
        // A window that is still open goes now; its close question, if any, is answered Yes.
        if (d.isVisible()) {
            const bool zavirani = std::exchange(m_zavirani, true);
            d.reject();
            m_zavirani = zavirani;
        }
        --m_hloubka;
    }

    std::mt19937 m_nahoda;
    int m_zbyva;
    QWidget* m_hlavni;
    int m_hloubka = 0;
    bool m_zavirani = false;
    std::map<QString, int> m_druhy;
    std::set<QString> m_okna;
};

class Opice : public VstupDat
{
protected:
    void SetUp() override
    {
        VstupDat::SetUp();
        static bool f1 = false;
        if (!std::exchange(f1, true))
            NastavKlavesuF1(qApp);
        ASSERT_TRUE(usb.isValid());
        NastavDisky(&disky);
        disky.Pripoj(usb.path());
        NastavNahledZapisu(&nahled);
        Spust();
        UlozPlatnyZaznam("E");
    }
    void TearDown() override
    {
        Modalni::Vymaz();
        delete OknoNapovedy();
        NastavDisky(nullptr);
        NastavNahledZapisu(nullptr);
        VstupDat::TearDown();
    }

    // Everything the program stored reads back.
    void ZkontrolujSoubory()
    {
        for (const char* stav : {"O", "E"}) {
            if (Existuje(stav)) {
                EXPECT_NO_THROW(UlozenaData(stav)) << stav;
            }
        }
        EXPECT_NO_THROW(UlozeneHlaso());
        EXPECT_EQ(QFileInfo(Data() + "HLASO.RCD").size(), THlaso::Velikost);
        EXPECT_NO_THROW(UlozenaJmena());
        EXPECT_EQ(QFileInfo(Data() + "KOMISE.RCD").size() % TKomise::Velikost, 0);
        EXPECT_NO_THROW(PriznakExportu());
        for (const QString& kopie : {usb.path() + "/OS529303.00002", Slozka() + "Export/OS529303.00002"}) {
            if (QFile::exists(kopie)) {
                EXPECT_NO_THROW(CtiKontejner(kopie, KlicZNastaveni("KlicArchivu"), Data())) << kopie.toStdString();
            }
        }
        // No work file of a container is left behind.
        EXPECT_FALSE(QFile::exists(Data() + "data.temp"));
        EXPECT_FALSE(QFile::exists(Data() + "data.comp"));
    }

    QTemporaryDir usb;
    TDiskyDvojnik disky;
    TTichyNahled nahled;
};

} // namespace

// Every dialog of the program, and the main window, with F1 pressed while it is active and while no window is
// active: the help window opens each time, Escape closes it; then a little random play in the dialog.
TEST_F(Opice, EveryWindowTakesF1WithAndWithoutAnActiveWindow)
{
    TOpice opice(7, 400, hlavni);
    int napoved = 0;
    // The window stays open through F1 and the help's Escape. On Windows the printer selection is the system's
    // own dialog: QPrintDialog runs it inside show() and hides its Qt stand-in again when it returns, so no Qt
    // window of it stays open there.
    const auto zustavaOtevreno = [](const QWidget& okno) {
#ifdef Q_OS_WIN
        return !okno.inherits("QPrintDialog");
#else
        Q_UNUSED(okno);
        return true;
#endif
    };
    auto f1 = [&](QWidget& okno) {
        for (bool aktivni : {true, false}) {
            SCOPED_TRACE(okno.objectName().toStdString() + (aktivni ? " active" : " none active"));
            delete OknoNapovedy();
            if (aktivni)
                Aktivuj(okno);
            else
                QApplication::setActiveWindow(nullptr);
            QWidget* cil = QApplication::focusWidget() && QApplication::focusWidget()->window() == &okno
                               ? QApplication::focusWidget()
                               : &okno;
            QTest::keyClick(cil, Qt::Key_F1);
            Zpracuj();
            TNapovedaF* napoveda = OknoNapovedy();
            ASSERT_NE(napoveda, nullptr);
            EXPECT_TRUE(napoveda->isVisible());
            ++napoved;
            QTest::keyClick(napoveda->Prohlizec(), Qt::Key_Escape);
            Zpracuj();
            EXPECT_FALSE(OknoNapovedy() && OknoNapovedy()->isVisible());
            EXPECT_EQ(okno.isVisible(), zustavaOtevreno(okno));
        }
    };
    f1(*hlavni);

    QStringList okna;
    auto hraj = [&](QDialog& d) {
        okna << d.objectName();
        f1(d);
        opice.Pripravit();
        if (!JenZavrit(d)) {
            for (int i = 0; i < 30 && d.isVisible(); ++i)
                opice.Udalost(&d);
        }
        Modalni::Vymaz();
        opice.ZavriVse();
        if (d.isVisible())
            d.reject();
    };
    QList<QDialog*> dialogy = {Shell.Z_OProgramu_F, Shell.Z_Info_F,      Shell.Z_PocetKopii_F,
                               Shell.Z_infoE_F,     Shell.Z_ExportDat_F, StavVstupu.HlaskaF};
    for (QDialog* d : dialogy) {
        Modalni::setNextAnswer(hraj);
        Modalni::Spust(*d);
    }
    // The windows the commands open: the data-entry window, the printer selection, the control protocol's
    // preview, a message box.
    for (QAction* a : {hlavni->PorizeniDat_MI, hlavni->VyberTiskarny_MI, hlavni->Kontroly_MI}) {
        Modalni::setNextAnswer(hraj);
        a->trigger();
        Zpracuj();
        Modalni::Vymaz();
        opice.ZavriVse();
    }
    Modalni::setNextAnswer(QMessageBox::Yes);
    Modalni::setNextAnswer(QMessageBox::Ok); // "Data jsou zrušena."
    hlavni->ZrusitData_MI->trigger();
    Modalni::setNextAnswer(hraj); // "Data nejsou pořízena!"
    hlavni->ZrusitData_MI->trigger();
    Zpracuj();
    Modalni::Vymaz();

    EXPECT_EQ(okna, QStringList({"Z_OProgramu_F", "Z_Info_F", "Z_PocetKopii_F", "Z_infoE_F", "Z_ExportDat_F", "HlaskaF",
                                 "R_Vstupni_Form", "Z_PrintDialog", "previewF", ""}));
    EXPECT_EQ(napoved, 2 * (1 + okna.size()));
    ZkontrolujSoubory();
}

// A few thousand random events from the main window on, through every window they open.
TEST_F(Opice, RandomKeysAndClicksCrashNothingAndLoseNoFile)
{
    const unsigned semeno = unsigned(CisloZProstredi("VELORIN_OPICE_SEMENO", 20240920));
    const int udalosti = CisloZProstredi("VELORIN_OPICE_UDALOSTI", 3000);
    SCOPED_TRACE("seed " + std::to_string(semeno));
    TOpice opice(semeno, udalosti, hlavni);
    opice.Pripravit();
    int kolo = 0;
    while (opice.Zbyva() > 0) {
        if (!hlavni->isVisible())
            Aktivuj(*hlavni); // closed by the monkey: the clerk starts the program again
        QList<QWidget*> okna = {hlavni};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != hlavni && w->isVisible() && !w->inherits("QMenu"))
                okna << w;
        opice.Udalost(okna[kolo++ % okna.size()]);
    }
    Modalni::Vymaz();
    opice.Pripravit();
    opice.ZavriVse();
    Modalni::Vymaz();

    QStringList souhrn;
    for (const auto& [druh, pocet] : opice.Druhy())
        souhrn << druh + ": " + QString::number(pocet);
    QStringList okna(opice.Okna().begin(), opice.Okna().end());
    std::cout << "[ opice    ] " << udalosti << " events, seed " << semeno << "; " << souhrn.join(", ").toStdString()
              << "\n[ opice    ] modal windows met: " << okna.join(", ").toStdString() << std::endl;
    EXPECT_GT(opice.Druhy().at("F1 bez aktivního okna"), 0);
    EXPECT_TRUE(okna.contains("velorin::TR_Vstupni_Form")) << okna.join(", ").toStdString();
    ZkontrolujSoubory();
}
