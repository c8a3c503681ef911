// velorin-nastroj: command-line helpers for technicians and tests.

#include "Prikazy.h"

#include "common/Vyjimky.h"
#include "platform/Terminal.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <new>

namespace nastroj {
namespace {

struct Prikaz
{
    // Only the pointer is stored, so the text must live as long as the map; the commands pass
    // string literals.
    const char* popis;
    FunkcePrikazu funkce;
    bool grafika;
};

// The map is a local static because other source files register from their own static
// initializers, whose order across files is not fixed. The first call builds it, whoever makes it.
std::map<QString, Prikaz>& Prikazy()
{
    static std::map<QString, Prikaz> prikazy;
    return prikazy;
}

} // namespace

bool RegistrujPrikaz(const char* jmeno, const char* popis, FunkcePrikazu funkce, bool grafika)
{
    // Registering a name again replaces the earlier command.
    Prikazy()[QString::fromLatin1(jmeno)] = {popis, funkce, grafika};
    return true;
}

int Pouziti()
{
    std::fputs("Použití:\n", stderr);
    // The map is ordered by name, so the list does not depend on the order of registration.
    for (const auto& [jmeno, prikaz] : Prikazy())
        std::fprintf(stderr, "  velorin-nastroj %s %s\n", jmeno.toUtf8().constData(), prikaz.popis);
    return 2;
}

void Vypis(const QByteArray& data)
{
    // The length is passed explicitly, so zero bytes in the data are written too.
    std::fwrite(data.constData(), 1, std::size_t(data.size()), stdout);
    std::fflush(stdout);
}

} // namespace nastroj

int main(int argc, char* argv[])
{
    velorin::BinarniStandardniVystup();
    // Looked up from the raw argv because the entry decides which application class is constructed
    // below.
    const auto it = argc > 1 ? nastroj::Prikazy().find(QString::fromLocal8Bit(argv[1])) : nastroj::Prikazy().end();
    const bool grafika = it != nastroj::Prikazy().end() && it->second.grafika;
    // Has to precede the QGuiApplication constructor, which picks its platform plugin from this
    // variable.
    if (grafika && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", velorin::PlatformaBezOken());
    std::unique_ptr<QCoreApplication> app =
        grafika ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // The first item is now the command's name; the command itself receives what follows it.
    const QStringList argumenty = app->arguments().mid(1);
    if (argumenty.isEmpty())
        return nastroj::Pouziti();
    if (it == nastroj::Prikazy().end()) {
        std::fprintf(stderr, "Neznámý příkaz „%s“.\n", argumenty.first().toUtf8().constData());
        return nastroj::Pouziti();
    }
    // The handlers go from specific to general: bad_alloc derives from std::exception and would
    // never be reached after it.
    try {
        return it->second.funkce(argumenty.mid(1));
    } catch (const velorin::EVelorin& e) {
        std::fprintf(stderr, "%s\n", e.zprava().toUtf8().constData());
        return 2;
    } catch (const std::bad_alloc&) {
        std::fputs("Nedostatek paměti.\n", stderr);
        return 2;
    } catch (const std::exception& e) {
        // A library outside ours (Botan, the standard library) speaks English; its text is kept as it is.
        std::fprintf(stderr, "Neočekávaná chyba: %s\n", e.what());
        return 2;
    } catch (...) {
        std::fputs("Neočekávaná chyba neznámého druhu.\n", stderr);
        return 2;
    }
}
