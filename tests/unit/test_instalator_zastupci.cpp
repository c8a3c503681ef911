// Shortcuts (desktop entries on Linux, shell links on Windows), and the activity log.

#include "TestPomoc.h"

#include "common/Monitor.h"
#include "common/SElib.h"
#include "platform/CilInstalace.h"
#include "platform/Zastupci.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <map>

using namespace velorin;
using namespace velorin::test;

namespace {

// The argument text of a shell link: each argument quoted and escaped as the Windows run-time library splits it,
// and text written by others split by the same rules.
TEST(Zastupci, WindowsArgumentTextGivesEveryArgumentBack)
{
    struct Pripad
    {
        QStringList argumenty;
        QString text;
    };
    const std::vector<Pripad> pripady = {
        {{"00005.23"}, "00005.23"},         {{}, ""},
        {{"a b", ""}, "\"a b\" \"\""},      {{"a\"b"}, "\"a\\\"b\""},
        {{"C:\\Veroz\\x"}, "C:\\Veroz\\x"}, {{"C:\\Volby 2024\\"}, "\"C:\\Volby 2024\\\\\""},
        {{"x\\\"y z"}, "\"x\\\\\\\"y z\""}, {{S("Nováková\tJana"), "100%"}, S("\"Nováková\tJana\" 100%")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text.toStdString());
        EXPECT_EQ(SlozArgumentyWindows(p.argumenty), p.text);
        EXPECT_EQ(RozeberArgumentyWindows(p.text), p.argumenty);
    }
    struct Cizi
    {
        const char* text;
        QStringList argumenty;
    };
    for (const Cizi& c :
         {Cizi{"  a   \"b c\"d  e ", {"a", "b cd", "e"}}, Cizi{"\"a\"\"b\"", {"a\"b"}},
          Cizi{"a\\\\\"b c\"", {"a\\b c"}}, Cizi{"a\\\\b", {"a\\\\b"}}, Cizi{"\"open end", {"open end"}}}) {
        EXPECT_EQ(RozeberArgumentyWindows(c.text), c.argumenty) << c.text;
    }
}

// A shortcut written for a program in a folder with blanks and Czech letters comes back with its target,
// arguments, working folder and description; an existing one is replaced. Only the platform's extension is
// written.
TEST(Zastupci, AShortcutComesBackAsItWasWritten)
{
    QTemporaryDir tmp;
    const QString slozka = tmp.path() + S("/Volby 2024/Nováková/Velorin.K1/");
    QDir().mkpath(slozka);
    const QString program = slozka + "Velorin" + (PriponaZastupce == ".lnk" ? ".exe" : "");
    ZapisBajty(program, "program");
    const QString zastupce = tmp.path() + "/Velor-Grp K1 00005.23" + PriponaZastupce;
    for (const QString& jmeno : {tmp.path() + "/Velor-Grp K1", tmp.path() + "/Velor-Grp K1.txt",
                                 tmp.path() + "/Velor-Grp K1" + PriponaZastupce + "x"}) {
        EXPECT_FALSE(VytvorZastupce(program, {}, jmeno, {})) << jmeno.toStdString();
        EXPECT_FALSE(QFileInfo::exists(jmeno)) << jmeno.toStdString();
    }
    ASSERT_TRUE(VytvorZastupce(program, {"00001.23"}, zastupce, {}));
    ASSERT_TRUE(VytvorZastupce(program, {"00005.23", "a b"}, zastupce, S("Okrsek 5, Nováková")));
    TShellLinkInfo info;
    NactiZastupce(zastupce, info);
    EXPECT_EQ(info.PathName, program);
    EXPECT_EQ(info.PrikazovyRadek, QStringList({program, "00005.23", "a b"}));
    EXPECT_EQ(info.Arguments, "00005.23 \"a b\"");
    EXPECT_EQ(info.WorkingDirectory, slozka);
    EXPECT_EQ(info.Description, S("Okrsek 5, Nováková"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"Velor-Grp K1 00005.23" + PriponaZastupce}));
#ifdef Q_OS_WIN
    // The link shows the program's own icon, opens a normal window and has no hot key.
    EXPECT_EQ(info.IconLocation, program);
    EXPECT_EQ(info.IconIndex, 0);
    EXPECT_EQ(info.ShowCmd, 1);
    EXPECT_EQ(info.HotKey, 0);
    // The uninstaller's link without a description gets the uninstaller's.
    const QString odinstalator = tmp.path() + "/Zeridav2024.exe";
    ZapisBajty(odinstalator, "program");
    ASSERT_TRUE(VytvorZastupce(odinstalator, {}, tmp.path() + "/Zeridav2024.LNK", {}));
    NactiZastupce(tmp.path() + "/Zeridav2024.lnk", info);
    EXPECT_EQ(info.PrikazovyRadek, QStringList{odinstalator});
    EXPECT_EQ(info.Description, VychoziPopisZastupce(true));
    EXPECT_EQ(info.WorkingDirectory, tmp.path() + '/');
#endif
}

// The names and places of an installation on this system: the program files' extension, the root offered first,
// the fixed disks and the free space of a folder not created yet (read from its nearest existing parent).
TEST(CilInstalace, ProgramNamesDefaultRootAndDisksAreThoseOfTheSystem)
{
    QTemporaryDir tmp;
    EXPECT_GT(VolneMistoInstalace(tmp.path() + "/Veroz/neni/dal"), 0);
    const QStringList disky = PevneDisky();
#ifdef Q_OS_WIN
    EXPECT_EQ(SouborProgramu("Zeridav2024"), "Zeridav2024.exe");
    EXPECT_EQ(VychoziKorenInstalace(), "C:/Veroz");
    EXPECT_TRUE(DiskyJsouPismena());
    EXPECT_TRUE(disky.contains("C:/")) << disky.join(' ').toStdString();
    for (const QString& d : disky)
        EXPECT_TRUE(d.size() == 3 && d[0].isUpper() && d.endsWith(":/")) << d.toStdString();
#else
    EXPECT_EQ(SouborProgramu("Zeridav2024"), "Zeridav2024");
    EXPECT_EQ(VychoziKorenInstalace(), QDir::homePath() + "/Veroz");
    EXPECT_FALSE(DiskyJsouPismena());
    for (const QString& d : disky)
        EXPECT_TRUE(d.startsWith('/')) << d.toStdString();
#endif
    QStringList serazene = disky;
    serazene.removeDuplicates();
    EXPECT_EQ(serazene.size(), disky.size());
}

#ifdef Q_OS_WIN
TEST(Zastupci, AFileThatIsNoShellLinkIsNamedInTheError)
{
    QTemporaryDir tmp;
    TShellLinkInfo info;
    EXPECT_THROW(NactiZastupce(tmp.path() + "/chybi.lnk", info), EInOutError);
    // Empty, a desktop entry, and the start of a link header cut short.
    for (const QByteArray& obsah : {QByteArray(), QByteArray("[Desktop Entry]\nType=Application\nExec=/bin/x\n"),
                                    QByteArray("L\0\0\0\x01\x14\x02\0garbage", 15)}) {
        ZapisBajty(tmp.path() + "/x.lnk", obsah);
        try {
            NactiZastupce(tmp.path() + "/x.lnk", info);
            ADD_FAILURE() << obsah.toHex().constData();
        } catch (const EVelorin& e) {
            EXPECT_TRUE(e.zprava().contains("x.lnk")) << e.zprava().toStdString();
        }
    }
}

// The desktop and the Start menu's programs are the user's known folders.
TEST(Zastupci, DesktopAndProgramsAreTheKnownFoldersOfTheUser)
{
    for (const QString& slozka : {SlozkaPlochy(), SlozkaAplikaci()}) {
        EXPECT_TRUE(slozka.endsWith('/')) << slozka.toStdString();
        EXPECT_TRUE(QFileInfo(slozka).isDir()) << slozka.toStdString();
    }
    EXPECT_TRUE(SlozkaAplikaci().endsWith("/Programs/", Qt::CaseInsensitive)) << SlozkaAplikaci().toStdString();
    EXPECT_TRUE(OznacDuveryhodny(SlozkaPlochy() + "x.lnk"));
}
#else
TEST(Zastupci, OnlyADesktopEntryNameIsCreated)
{
    QTemporaryDir tmp;
    for (const char* jmeno : {"Velor-Grp K1.lnk", "Velor-Grp K1.desktopx", "Velor-Grp K1", ".desktop.txt"}) {
        EXPECT_FALSE(VytvorZastupce("/opt/Velorin", {}, tmp.path() + '/' + jmeno, {})) << jmeno;
        EXPECT_FALSE(QFile::exists(tmp.path() + '/' + jmeno)) << jmeno;
    }
    EXPECT_TRUE(VytvorZastupce("/opt/Velorin", {}, tmp.path() + "/Velor-Grp K1.DESKTOP", {}));
    EXPECT_TRUE(QFileInfo(tmp.path() + "/Velor-Grp K1.DESKTOP").isExecutable());
}

TEST(Zastupci, ProgramAndArgumentsComeBackAsWrittenWhateverTheyHold)
{
    QTemporaryDir tmp;
    struct Pripad
    {
        QString program;
        QStringList argumenty;
        QString textArgumentu;
    };
    const std::vector<Pripad> pripady = {
        {"/home/obec/Veroz/Velorin.K1/Velorin", {"00005.23"}, "00005.23"},
        {S("/home/Jana Nováková/Volby 2024/Velorin.K1/Velorin"), {"00005.23"}, "00005.23"},
        {"/tmp/a\"b/$HOME/`x`/Velorin", {"100%", "a b"}, "100% \"a b\""},
        {"/tmp/zpetne\\lomitko/#;&|<>*?()~'/Velorin", {}, ""},
        // Blanks other than the space at the end of a word: the reader trims the Exec value.
        {S("/tmp/Volby/Velorin\u00a0"), {S("\u2003"), S("00005.23\u0085")}, S("\u2003 00005.23\u0085")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.program.toStdString());
        const QString soubor = tmp.path() + "/Velor-Grp K1 00005.23.desktop";
        ASSERT_TRUE(VytvorZastupce(p.program, p.argumenty, soubor, S("Popis s čárkou")));
        TShellLinkInfo info;
        NactiZastupce(soubor, info);
        EXPECT_EQ(info.PrikazovyRadek, QStringList{p.program} + p.argumenty);
        EXPECT_EQ(info.PathName, p.program);
        EXPECT_EQ(info.Arguments, p.textArgumentu);
        EXPECT_EQ(info.WorkingDirectory, QFileInfo(p.program).absolutePath() + '/');
        EXPECT_EQ(info.Description, S("Popis s čárkou"));
        // The file is a desktop entry a desktop can start: no field codes, the name of the link.
        const QString text = QString::fromUtf8(Obsah(soubor));
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
        EXPECT_TRUE(text.contains("\nName=Velor-Grp K1 00005.23\n"));
    }
}

TEST(Zastupci, ExecLinesOfOtherWritersAreSplitByTheRules)
{
    struct Pripad
    {
        const char* exec;
        bool ok;
        QStringList prikaz;
    };
    const std::vector<Pripad> pripady = {
        {"/usr/bin/velorin  00005.23", true, {"/usr/bin/velorin", "00005.23"}},
        {"\"/a b/c\" \"x\\\"y\" \"\"", true, {"/a b/c", "x\"y", ""}},
        {"prog 50%%", true, {"prog", "50%"}},
        {"prog %f", false, {}},
        {"\"/a b/c", false, {}},
        {"", false, {}},
    };
    for (const Pripad& p : pripady) {
        QStringList prikaz;
        EXPECT_EQ(RozeberExec(p.exec, prikaz), p.ok) << p.exec;
        if (p.ok) {
            EXPECT_EQ(prikaz, p.prikaz) << p.exec;
        }
    }
}

TEST(Zastupci, AFileThatIsNoApplicationEntryIsNamedInTheError)
{
    QTemporaryDir tmp;
    TShellLinkInfo info;
    EXPECT_THROW(NactiZastupce(tmp.path() + "/chybi.desktop", info), EInOutError);
    for (const char* obsah : {"[Jina skupina]\nType=Application\nExec=/bin/x\n", "[Desktop Entry]\nType=Link\nURL=x\n",
                              "[Desktop Entry]\nType=Application\nExec=\"/bin/x\n"}) {
        ZapisBajty(tmp.path() + "/x.desktop", obsah);
        try {
            NactiZastupce(tmp.path() + "/x.desktop", info);
            ADD_FAILURE() << obsah;
        } catch (const EVelorin& e) {
            EXPECT_TRUE(e.zprava().contains("x.desktop")) << e.zprava().toStdString();
        }
    }
}

#endif

TEST(Monitor, EntriesAreAppendedInOrderWithTheirFieldsCut)
{
    QTemporaryDir tmp;
    Volby.ProgramDir = tmp.path() + '/';
    TPristup u;
    u.Jmeno.setText(S("Novák"));
    // The log must exist.
    EXPECT_THROW(ZapisMonitor("90", {}, u), EInOutError);
    ZalozMonitor();
    const QDateTime kdy(QDate(2024, 9, 20), QTime(14, 5, 9));
    ZapisMonitor("90", {}, u, kdy);
    ZapisMonitor("31", S("SPRAVCE a mnohem delší text"), TPristup{}, kdy);
    // A torn record at the end is overwritten, as a write after the last whole record does.
    QFile f(tmp.path() + "/MONITOR.RCD");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    ZapisMonitor("915", "", u);
    const QByteArray data = Obsah(tmp.path() + "/MONITOR.RCD");
    ASSERT_EQ(data.size(), 3 * 55);
    const auto z = CtiZaznamy<TMonitor>(tmp.path() + "/MONITOR.RCD");
    EXPECT_EQ(z[0].Akce.text(), "90");
    EXPECT_EQ(z[0].Datum.text(), "20240920");
    EXPECT_EQ(z[0].Cas.text(), "14:05:09");
    EXPECT_EQ(z[0].Jmeno.text(), S("Novák"));
    EXPECT_EQ(z[1].Akce.text(), "31");
    EXPECT_EQ(z[1].Jmeno.text(), "");
    EXPECT_EQ(z[1].Text.text(), S("SPRAVCE a mnohem "));
    EXPECT_EQ(z[2].Akce.text(), "91");
    EXPECT_EQ(z[2].Datum.text(), QDate::currentDate().toString("yyyyMMdd"));
    // Field offsets: Datum at 3, Cas at 12, Jmeno at 21, Text at 37.
    EXPECT_EQ(data.mid(3, 9), "\x08"
                              "20240920");
    EXPECT_EQ(data.mid(12, 9), "\x08"
                               "14:05:09");
    EXPECT_EQ(quint8(data[21]), 5);
    EXPECT_EQ(quint8(data[55 + 37]), 17);
}

#ifndef Q_OS_WIN
// What a desktop needs to show and start a launcher: an icon shipped beside the program (else one of the icon
// theme), a Comment, Categories, the executable bit, and the trust mark that gio sets where it is installed.
TEST(Zastupci, LauncherCarriesIconCommentCategoriesAndIsMarkedTrusted)
{
    QTemporaryDir tmp;
    const QString slozka = tmp.path() + "/Velorin.K1/";
    QDir().mkpath(slozka);
    // A stand-in gio records its arguments; the first run refuses, as gio does without a metadata store.
    const QString nastroje = tmp.path() + "/bin/";
    QDir().mkpath(nastroje);
    ZapisBajty(nastroje + "gio", "#!/bin/sh\n"
                                 "echo \"$@\" >>\"$(dirname \"$0\")/volani\"\n"
                                 "[ -f \"$(dirname \"$0\")/umi\" ] || { echo 'gio: Setting attribute "
                                 "metadata::trusted not supported' >&2; exit 1; }\n");
    QFile::setPermissions(nastroje + "gio", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray cesta = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(nastroje) + ':' + cesta);

    auto cti = [](const QString& soubor) {
        std::map<QString, QString> klice;
        for (const QString& r : QString::fromUtf8(Obsah(soubor)).split('\n'))
            if (r.contains('='))
                klice[r.section('=', 0, 0)] = r.section('=', 1);
        return klice;
    };
    const QString bezIkony = tmp.path() + "/Velor-Grp K1 00005.23.desktop";
    ASSERT_TRUE(VytvorZastupce(slozka + "Velorin", {"00005.23"}, bezIkony, {}));
    auto k = cti(bezIkony);
    EXPECT_EQ(k["Icon"], "application-x-executable");
    EXPECT_EQ(k["Categories"], "Office;");
    EXPECT_FALSE(k["Comment"].isEmpty());

    ZapisBajty(nastroje + "umi", "");
    ZapisBajty(slozka + "velorin.png", "png");
    const QString spust = tmp.path() + "/Velor-Grp K1 00005.23 b.desktop";
    ASSERT_TRUE(VytvorZastupce(slozka + "Velorin", {"00005.23"}, spust, S("Okrsek 5")));
    k = cti(spust);
    EXPECT_EQ(k["Icon"], slozka + "velorin.png");
    EXPECT_EQ(k["Comment"], S("Okrsek 5"));
    ZapisBajty(slozka + "velorin.svg", "<svg/>");
    const QString odeber = tmp.path() + "/Zeridav2024.desktop";
    ASSERT_TRUE(VytvorZastupce(tmp.path() + "/Zeridav2024", {}, odeber, {}));
    k = cti(odeber);
    EXPECT_EQ(k["Icon"], "edit-delete");
    EXPECT_EQ(k["Categories"], "System;");
    EXPECT_NE(k["Comment"], cti(bezIkony)["Comment"]);
    EXPECT_EQ(IkonaProgramu(slozka + "Velorin", false), slozka + "velorin.svg");
    qputenv("PATH", cesta);

    for (const QString& z : {bezIkony, spust, odeber})
        EXPECT_TRUE(QFileInfo(z).isExecutable()) << z.toStdString();
    EXPECT_EQ(QString::fromUtf8(Obsah(nastroje + "volani")).split('\n', Qt::SkipEmptyParts),
              QStringList({"set " + bezIkony + " metadata::trusted true", "info -w " + bezIkony,
                           "set " + spust + " metadata::trusted true", "set " + odeber + " metadata::trusted true"}));
    // Launchers and programs alike: executable and readable by all, writable by the owner alone (0755). The
    // mask leaves out Qt's "user" bits, which repeat the owner's.
    const QFile::Permissions prava = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& z : {bezIkony, spust, odeber})
        EXPECT_EQ(QFileInfo(z).permissions() & 0x7077, prava) << z.toStdString();
    // The entry is read back as before.
    TShellLinkInfo info;
    NactiZastupce(spust, info);
    EXPECT_EQ(info.IconLocation, slozka + "velorin.png");
}

// Whether a failed mark is worth a warning is told by gio's exit status and by the namespaces it can write for
// the file, never by the wording of its message, which follows the user's language: a Czech desktop without the
// metadata store stays quiet, a store that refuses is named.
TEST(Zastupci, TrustMarkIsJudgedByExitStatusAndNamespacesNotByTheWording)
{
    QTemporaryDir tmp;
    const QString nastroje = tmp.path() + "/bin/";
    QDir().mkpath(nastroje);
    const QString zastupce = tmp.path() + "/Velor-Grp K1.desktop";
    ZapisBajty(zastupce, "[Desktop Entry]\n");
    const QByteArray cesta = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(nastroje) + ':' + cesta);
    static QStringList varovani;
    const QtMessageHandler predchozi =
        qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& zprava) {
            if (typ == QtWarningMsg)
                varovani << zprava;
        });
    struct Pripad
    {
        const char* popis;
        const char* nastaveni;      // the stand-in's answer to "set"
        const char* jmenneProstory; // what "info -w" lists
        bool oznaceno;
        bool varuje;
    };
    const char* cesky = "echo 'gio: Nastavení atributu metadata::trusted není podporováno' >&2; exit 1";
    const std::vector<Pripad> pripady = {
        {"Czech desktop without the store", cesky,
         "Nastavitelné atributy:\\n unix::mode (uint32)\\nZapisovatelné jmenné prostory atributů:\\n xattr (string)",
         false, false},
        {"store present but refusing", cesky,
         "Nastavitelné atributy:\\n unix::mode (uint32)\\nZapisovatelné jmenné prostory atributů:\\n metadata "
         "(string, Copy with file)\\n xattr (string)",
         false, true},
        {"marked", "exit 0", "", true, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        ZapisBajty(nastroje + "gio", QByteArray("#!/bin/sh\nif [ \"$1\" = info ]; then printf '") + p.jmenneProstory +
                                         "\\n'; exit 0; fi\n" + p.nastaveni + "\n");
        QFile::setPermissions(nastroje + "gio", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        varovani.clear();
        EXPECT_EQ(OznacDuveryhodny(zastupce), p.oznaceno);
        EXPECT_EQ(varovani.size(), p.varuje ? 1 : 0) << varovani.join('\n').toStdString();
        if (p.varuje && !varovani.isEmpty()) {
            EXPECT_TRUE(varovani.first().contains(S("není podporováno"))) << varovani.first().toStdString();
        }
    }
    qInstallMessageHandler(predchozi);
    qputenv("PATH", cesta);
}

// The desktop folder of a user who never logged in: user-dirs.dirs does not exist yet, and the desktop's tool
// writes it in the user's language (here a stand-in that answers as on a Czech system); an existing file is
// taken as it is and the tool is not run.
TEST(Zastupci, DesktopFolderFollowsTheUserDirsOfTheUsersLanguage)
{
    QTemporaryDir tmp;
    const QString domov = tmp.path() + "/domov";
    const QString nastroje = tmp.path() + "/bin/";
    QDir().mkpath(domov);
    QDir().mkpath(nastroje);
    ZapisBajty(nastroje + "xdg-user-dirs-update",
               "#!/bin/sh\necho x >>\"$(dirname \"$0\")/volani\"\nmkdir -p \"$XDG_CONFIG_HOME\" \"$HOME/Plocha\"\n"
               "echo 'XDG_DESKTOP_DIR=\"$HOME/Plocha\"' >\"$XDG_CONFIG_HOME/user-dirs.dirs\"\n");
    QFile::setPermissions(nastroje + "xdg-user-dirs-update", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray cesta = qgetenv("PATH"), home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("PATH", QFile::encodeName(nastroje) + ':' + cesta);
    qputenv("HOME", QFile::encodeName(domov));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(domov + "/.config"));

    EXPECT_EQ(SlozkaPlochy(), domov + "/Plocha/");
    QDir().mkpath(domov + S("/Pracovní plocha"));
    ZapisBajty(domov + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Pracovní plocha\"\n");
    EXPECT_EQ(SlozkaPlochy(), domov + S("/Pracovní plocha/"));
    EXPECT_EQ(Obsah(nastroje + "volani"), "x\n");

    qputenv("PATH", cesta);
    qputenv("HOME", home);
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

#endif

} // namespace
