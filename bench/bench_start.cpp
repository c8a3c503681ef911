// Start of Velorin against a bare Qt main window with a menu and a status line (bench_holeokno, built in the
// same build): each is started as its own process, in turn, in one X server (Xvfb), and timed from the start of
// the process to the first paint of its main window; then it is ended and its peak memory (max RSS) read. The
// goal is a median start of at most 1.3 times the bare window's.
//
//   bench_start [PAIRS]   (default 11 pairs after one pair not counted; needs Xvfb on the PATH)
//
// Velorin runs installed as a commission gets it: the demonstration precinct is installed from a kit carrying
// the built program, under a temporary root, and the program is started with the precinct's folder name.

#include "Davka.h"
#include "Instalator.h"
#include "PlatformaBenchmarku.h"
#include "Sada.h"

#include "common/Soubory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velorin;

namespace {

using Hodiny = std::chrono::steady_clock;

[[noreturn]] void Konec(const std::string& proc)
{
    std::fprintf(stderr, "bench_start: %s\n", proc.c_str());
    std::exit(1);
}

// Xvfb on a free display number, which it writes into a pipe (-displayfd).
pid_t SpustXvfb(std::string& displej)
{
    int roura[2];
    if (::pipe(roura) != 0)
        Konec("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(roura[0]);
        const std::string fd = std::to_string(roura[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(roura[1]);
    std::string cislo;
    char c;
    while (::read(roura[0], &c, 1) == 1 && c != '\n')
        cislo += c;
    ::close(roura[0]);
    if (cislo.empty())
        Konec("Xvfb se nespustil");
    displej = ":" + cislo;
    return pid;
}

struct TBeh
{
    double ms = 0;
    double mib = 0;
};

class TMereni
{
public:
    explicit TMereni(const std::string& displej)
    {
        m_x = xcb_connect(displej.c_str(), nullptr);
        if (xcb_connection_has_error(m_x))
            Konec("nelze se připojit k " + displej);
        m_koren = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const uint32_t maska = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_koren, XCB_CW_EVENT_MASK, &maska);
        m_netWmName = Atom("_NET_WM_NAME");
        m_utf8 = Atom("UTF8_STRING");
        xcb_flush(m_x);
    }
    ~TMereni() { xcb_disconnect(m_x); }

    // Starts the program and waits for the first paint of its main window: the first top-level window mapped
    // whose title holds `titulek`, once a pixel of it is no longer the black of the empty screen.
    // `zamky`: the folder of the single-instance lock, emptied after each run, as a program that ends normally
    // leaves it (a killed one leaves its lock for the next start to examine and take over).
    TBeh Spust(const std::vector<std::string>& argv, const std::vector<std::string>& prostredi, const char* titulek,
               const QString& zamky)
    {
        while (xcb_generic_event_t* u = xcb_poll_for_event(m_x))
            std::free(u);
        std::vector<char*> a, p;
        for (const std::string& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (const std::string& s : prostredi)
            p.push_back(const_cast<char*>(s.c_str()));
        p.push_back(nullptr);

        const auto start = Hodiny::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execve(a[0], a.data(), p.data());
            ::_exit(127);
        }
        const auto mez = start + std::chrono::seconds(30);
        xcb_window_t okno = 0;
        while (!okno) {
            if (Hodiny::now() > mez || ::waitpid(pid, nullptr, WNOHANG) == pid)
                Konec(std::string(titulek) + ": hlavní okno se neukázalo");
            pollfd pf{xcb_get_file_descriptor(m_x), POLLIN, 0};
            ::poll(&pf, 1, 5);
            while (xcb_generic_event_t* u = xcb_poll_for_event(m_x)) {
                if ((u->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    auto* m = reinterpret_cast<xcb_map_notify_event_t*>(u);
                    if (!okno && !m->override_redirect && Titulek(m->window).find(titulek) != std::string::npos)
                        okno = m->window;
                }
                std::free(u);
            }
        }
        while (!Vykresleno(okno)) {
            if (Hodiny::now() > mez)
                Konec(std::string(titulek) + ": hlavní okno se nevykreslilo");
            ::usleep(500);
        }
        const auto konec = Hodiny::now();
        ::kill(pid, SIGKILL);
        int stav = 0;
        rusage spotreba{};
        ::wait4(pid, &stav, 0, &spotreba);
        for (const QString& zamek : QDir(zamky).entryList({QStringLiteral("*.lock")}, QDir::Files))
            QFile::remove(zamky + u'/' + zamek);
        return {std::chrono::duration<double, std::milli>(konec - start).count(), spotreba.ru_maxrss / 1024.0};
    }

private:
    xcb_atom_t Atom(const char* jmeno)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(jmeno)), jmeno), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return atom;
    }

    std::string Titulek(xcb_window_t okno)
    {
        std::string t;
        for (const auto& [vlastnost, typ] :
             {std::pair<xcb_atom_t, xcb_atom_t>{m_netWmName, m_utf8}, {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
            xcb_get_property_reply_t* r =
                xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, okno, vlastnost, typ, 0, 1024), nullptr);
            if (r) {
                t.append(static_cast<const char*>(xcb_get_property_value(r)),
                         std::size_t(xcb_get_property_value_length(r)));
                std::free(r);
            }
        }
        return t;
    }

    // Whether any pixel of the window's rows near the top (its menu) and in the middle differs from black.
    bool Vykresleno(xcb_window_t okno)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, okno), nullptr);
        if (!g)
            return false;
        const uint16_t sirka = g->width, vyska = g->height;
        std::free(g);
        for (const int16_t radek : {int16_t(std::min<int>(8, vyska - 1)), int16_t(vyska / 2)}) {
            xcb_get_image_reply_t* r = xcb_get_image_reply(
                m_x, xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, okno, 0, radek, sirka, 1, ~0u), nullptr);
            if (!r)
                return false;
            const uint8_t* b = xcb_get_image_data(r);
            const int n = xcb_get_image_data_length(r);
            bool barva = false;
            for (int i = 0; i + 3 < n && !barva; i += 4)
                barva = (b[i] | b[i + 1] | b[i + 2]) != 0;
            std::free(r);
            if (barva)
                return true;
        }
        return false;
    }

    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_koren = 0;
    xcb_atom_t m_netWmName = 0, m_utf8 = 0;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The installed program and its one argument, the precinct's folder under "data/".
std::pair<QString, QString> InstalujUkazku(const QString& tmp)
{
    const QString zdroj = tmp + QStringLiteral("/zdroj/");
    const QString sada = tmp + QStringLiteral("/sada/");
    const QString koren = tmp + QStringLiteral("/koren");
    QDir().mkpath(zdroj);
    ZapisNastaveniBenchmarku(zdroj + QStringLiteral("nastaveni.ini"));
    ZapisSouborAtomicky(zdroj + QStringLiteral("Velorinst"), "instalator");
    const QString program = QStringLiteral(VELORIN_PROGRAM);
    sada::VytvorSadu(sada::PopisDemo(),
                     {zdroj + QStringLiteral("nastaveni.ini"),
                      {program, QFileInfo(program).absolutePath() + QStringLiteral("/napoveda")},
                      zdroj + QStringLiteral("Velorinst"),
                      {},
                      {}},
                     sada);
    TPlatformaBenchmarku platforma(tmp + QStringLiteral("/domov/"), QDateTime(QDate(2024, 9, 15), QTime(9, 0)));
    QBuffer vstup;
    vstup.open(QIODevice::ReadOnly);
    QStringList hlaseni;
    const int kod =
        SpustDavku({QStringLiteral("--davka"), QStringLiteral("--koren"), koren, QStringLiteral("--obec"),
                    QStringLiteral("999999"), QStringLiteral("--okrsek"), QStringLiteral("999")},
                   sada + QStringLiteral("Velorinst"), platforma, vstup, [&](const QString& s) { hlaseni << s; });
    if (kod != KodHotovo)
        Konec("instalace selhala: " + hlaseni.join(u'\n').toStdString());
    QDirIterator it(koren, {QStringLiteral("Velorin")}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        Konec("nainstalovaný Velorin nenalezen");
    const QString nainstalovany = it.next();
    // The installer writes "Data"; the program finds it whatever its case.
    const QString data = QFileInfo(nainstalovany).absolutePath() + QStringLiteral("/Data");
    const QStringList okrsky = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (okrsky.size() != 1)
        Konec("složka okrsku nenalezena");
    QFile::setPermissions(nainstalovany, QFile::permissions(nainstalovany) | QFile::ExeOwner);
    return {nainstalovany, okrsky.first()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int paru = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir tmp;
    const auto [velorin, okrsek] = InstalujUkazku(tmp.path());

    std::string displej;
    const pid_t xvfb = SpustXvfb(displej);
    const QString domov = tmp.path() + QStringLiteral("/domov");
    const QString beh = tmp.path() + QStringLiteral("/beh");
    QDir().mkpath(domov);
    QDir().mkpath(beh);
    QFile::setPermissions(beh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(displej));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), domov);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), beh);
    env.remove(QStringLiteral("VELORIN_NASTAVENI"));
    std::vector<std::string> prostredi;
    for (const QString& s : env.toStringList())
        prostredi.push_back(s.toStdString());

    TMereni mereni(displej);
    const std::vector<std::string> a = {velorin.toStdString(), okrsek.toStdString()};
    const std::vector<std::string> b = {VELORIN_HOLE_OKNO};
    const char* titulekA = "Senátu";
    const char* titulekB = "Holé okno";
    mereni.Spust(a, prostredi, titulekA, beh); // not counted: caches of the file system and the fonts
    mereni.Spust(b, prostredi, titulekB, beh);
    std::vector<double> casA, casB, pametA, pametB, pomery;
    for (int i = 0; i < paru; ++i) {
        const TBeh ra = mereni.Spust(a, prostredi, titulekA, beh);
        const TBeh rb = mereni.Spust(b, prostredi, titulekB, beh);
        casA.push_back(ra.ms);
        casB.push_back(rb.ms);
        pametA.push_back(ra.mib);
        pametB.push_back(rb.mib);
        pomery.push_back(ra.ms / rb.ms);
    }
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);

    double zatizeni[3] = {};
    ::getloadavg(zatizeni, 3);
    const double mA = Median(casA), mB = Median(casB);
    std::printf("Start do prvního vykreslení hlavního okna, medián z %d střídavých běhů:\n", paru);
    std::printf("  Velorin     %7.1f ms  (%.1f až %.1f)  max RSS %5.1f MiB\n", mA,
                *std::min_element(casA.begin(), casA.end()), *std::max_element(casA.begin(), casA.end()),
                Median(pametA));
    std::printf("  holé okno   %7.1f ms  (%.1f až %.1f)  max RSS %5.1f MiB\n", mB,
                *std::min_element(casB.begin(), casB.end()), *std::max_element(casB.begin(), casB.end()),
                Median(pametB));
    std::printf("Poměr mediánů: %.2f (cíl nejvýše 1,30); medián poměrů dvojic %.2f; paměť %.2f\n", mA / mB,
                Median(pomery), Median(pametA) / Median(pametB));
    std::printf("Zatížení stroje: %.2f %.2f %.2f\n", zatizeni[0], zatizeni[1], zatizeni[2]);
    return 0;
}
