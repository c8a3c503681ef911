// velorin-nastroj ends every failure with a message and exit status 2, also one that is not the library's
// own (here: memory that cannot be had).

#include "TestPomoc.h"

#include <QProcess>

#include <sys/resource.h>

using namespace velorin;
using namespace velorin::test;

TEST(NastrojChyby, MemoryThatCannotBeHadEndsInAMessageAndExitStatusTwo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow address space at start, which the limit of the "
                    "address space below refuses before the program runs";
#endif
    QTemporaryDir tmp;
    const QString dir = tmp.path() + '/';
    ZapisBajty(dir + "nastaveni.ini", "[Nastaveni]\nKlicSeznamu=Lst7#kQ2!mZ9@pW4\n");
    // A sparse input of 2 GiB: reading it whole needs more memory than the process may have.
    {
        QFile f(dir + "velky");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELORIN_NASTAVENI", dir + "nastaveni.ini");
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([] {
        const rlimit omezeni{768ul * 1024 * 1024, 768ul * 1024 * 1024};
        ::setrlimit(RLIMIT_AS, &omezeni);
    });
    p.start(VELORIN_NASTROJ, {"kontejner-zapis", dir + "velky", dir + "vystup", "--klic", "KlicSeznamu"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString chyby = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << chyby.toStdString();
    EXPECT_EQ(p.exitCode(), 2) << chyby.toStdString();
    EXPECT_TRUE(chyby.contains(S("Nedostatek paměti"))) << chyby.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + "vystup"));
}
