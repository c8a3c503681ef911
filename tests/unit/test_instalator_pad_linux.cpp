// The rights of an entry copied for the crash tests: on Linux its mode (the owner is the user running the tests).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

void KopirujPrava(const QString& zdroj, const QString& cil)
{
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(zdroj).constData(), &st), 0) << zdroj.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(cil).constData(), st.st_mode & 07777), 0) << cil.toStdString();
}

// Every change of the reinstallation.
std::vector<int> KrokyPadu(const std::vector<QByteArray>& pohled)
{
    std::vector<int> kroky;
    for (int n = 1; n <= int(pohled.size()); ++n)
        kroky.push_back(n);
    return kroky;
}
