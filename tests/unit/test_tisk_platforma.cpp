// Handing documents to the print system: the Qt way of the Windows spooler (pages, copies and job name reach the
// printer; a PDF printer stands in for the spooler), and on Linux the job given to CUPS through `lp`.

#include "TestPomoc.h"

#include "platform/Tisk.h"
#include "printing/Stranky.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace velorin;
using namespace velorin::test;

namespace {

// Three pages, each with its number as text.
TDokument TriStrany()
{
    TDokument d;
    d.Titulek = QStringLiteral("Zapis T5 okrsek 7");
    for (int i = 1; i <= 3; ++i) {
        TStranka s;
        s.Font.Jmeno = QStringLiteral("Courier New");
        s.Font.Velikost = 20;
        s.TextOut(200, 200, QStringLiteral("Strana %1").arg(i));
        d.Stranky.push_back(s);
    }
    return d;
}

TTiskovaUloha Uloha(const TDokument& d, int od, int doStrany, int kopie)
{
    TTiskovaUloha u;
    u.Tiskarna = QStringLiteral("Kancelar");
    u.Titulek = d.Titulek;
    u.Kopie = kopie;
    u.ZapisPdf = [&d, od, doStrany](const QString& soubor) { ZapisPdf(d, soubor, od, doStrany, 1); };
    u.Kresli = [&d, od, doStrany](QPagedPaintDevice& z, int dpi, int pocet) {
        return PrehrajDokument(z, dpi, d, od, doStrany, pocet);
    };
    return u;
}

int PocetStran(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// The page texts of a PDF, one per page; empty when pdftotext (poppler-utils) is missing.
QStringList TextyStran(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList stranky = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    stranky.removeLast(); // after the last form feed
    for (QString& s : stranky)
        s = s.simplified();
    return stranky;
}

TEST(TiskPresQPrinter, PagesCopiesAndJobNameReachThePrinter)
{
    const struct
    {
        int od, doStrany, kopie;
        QStringList stranky;
    } pripady[] = {
        {1, -1, 1, {"Strana 1", "Strana 2", "Strana 3"}},
        {2, 3, 2, {"Strana 2", "Strana 3", "Strana 2", "Strana 3"}},
        {3, 3, 3, {"Strana 3", "Strana 3", "Strana 3"}},
    };
    const TDokument d = TriStrany();
    QTemporaryDir tmp;
    for (const auto& c : pripady) {
        SCOPED_TRACE(testing::Message() << c.od << ".." << c.doStrany << " x" << c.kopie);
        const QString vystup = tmp.filePath(QStringLiteral("spooler.pdf"));
        QPrinter tiskarna(QPrinter::HighResolution);
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(vystup);
        ASSERT_EQ(TiskniPresQPrinter(tiskarna, Uloha(d, c.od, c.doStrany, c.kopie)), QString());
        EXPECT_EQ(tiskarna.docName(), d.Titulek);
        EXPECT_EQ(tiskarna.copyCount(), c.kopie);
        EXPECT_EQ(tiskarna.pageLayout().pageSize().id(), QPageSize::A4);
        const QByteArray pdf = Obsah(vystup);
        // The job name is the document's title (a PDF keeps it as UTF-16 with its byte-order mark).
        QByteArray titulek("\xFE\xFF", 2);
        for (QChar z : d.Titulek)
            titulek += char(0), titulek += char(z.unicode());
        EXPECT_TRUE(pdf.contains(titulek));
        // A printer that makes no copies itself gets every copy drawn, each one whole.
        EXPECT_EQ(PocetStran(pdf), int(c.stranky.size()));
        const QStringList texty = TextyStran(vystup);
        if (!texty.isEmpty()) {
            EXPECT_EQ(texty, c.stranky);
        }
    }
}

TEST(TiskPresQPrinter, APrinterThatCannotBeDrawnOnRefusesTheJob)
{
    const TDokument d = TriStrany();
    QTemporaryDir tmp;
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setOutputFormat(QPrinter::PdfFormat);
    tiskarna.setOutputFileName(tmp.filePath(QStringLiteral("neni/spooler.pdf")));
    EXPECT_EQ(TiskniPresQPrinter(tiskarna, Uloha(d, 1, -1, 1)), S("Tiskárna „Kancelar“ tisk odmítla."));
}

#ifdef Q_OS_WIN
TEST(TiskWindows, APrinterUnknownToTheSpoolerIsNotAvailable)
{
    const TDokument d = TriStrany();
    TTiskovaUloha u = Uloha(d, 1, -1, 1);
    u.Tiskarna = QStringLiteral("Tiskarna ktera neni");
    EXPECT_EQ(OdesliNaTiskarnu(u), S("Tiskárna „Tiskarna ktera neni“ není dostupná."));
}
#else
// A stand-in for CUPS' lp: records its arguments and keeps the PDF it was given.
class TiskLinux : public ::testing::Test
{
protected:
    void SetUp() override
    {
        puvodniPath = qgetenv("PATH");
        ZapisBajty(tmp.filePath("bin/lp"),
                   QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > ") + QFile::encodeName(tmp.filePath("argumenty")) +
                       "\nfor a; do f=\"$a\"; done\n/bin/cp \"$f\" " + QFile::encodeName(tmp.filePath("uloha.pdf")));
        QFile::setPermissions(tmp.filePath("bin/lp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(tmp.filePath("bin")));
    }
    void TearDown() override { qputenv("PATH", puvodniPath); }

    QByteArray puvodniPath;
    QTemporaryDir tmp;
};

TEST_F(TiskLinux, TheJobGoesToLpWithPrinterCopiesAndTitle)
{
    const TDokument d = TriStrany();
    ASSERT_EQ(OdesliNaTiskarnu(Uloha(d, 2, 3, 2)), QString());
    QStringList argumenty = QString::fromUtf8(Obsah(tmp.filePath("argumenty"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(argumenty.size(), 8);
    argumenty.removeLast(); // the temporary PDF
    EXPECT_EQ(argumenty, QStringList({"-d", "Kancelar", "-n", "2", "-t", d.Titulek, "--"}));
    // lp makes the copies: the PDF holds the range once.
    EXPECT_EQ(PocetStran(Obsah(tmp.filePath("uloha.pdf"))), 2);
}

TEST_F(TiskLinux, ARefusalOfLpAndAMissingLpComeBackAsMessages)
{
    const TDokument d = TriStrany();
    ZapisBajty(tmp.filePath("bin/lp"), "#!/bin/sh\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    EXPECT_EQ(OdesliNaTiskarnu(Uloha(d, 1, -1, 1)),
              S("Tiskárna „Kancelar“ tisk odmítla.\n\nlp: The printer or class does not exist."));
    QFile::remove(tmp.filePath("bin/lp"));
    EXPECT_EQ(OdesliNaTiskarnu(Uloha(d, 1, -1, 1)), S("Tiskový systém CUPS není k dispozici (chybí program lp)."));
}
#endif

} // namespace
