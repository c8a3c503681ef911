// What the shortcuts of both platforms share: the default description and the Windows argument text, which the
// Linux build shows too and the tests check everywhere.

#include "Zastupci.h"

#include <QFileInfo>

#include <algorithm>

namespace velorin {

QString VychoziPopisZastupce(bool odinstalace)
{
    return odinstalace ? QStringLiteral("Odebrání programu VEROZ do SENÁTU Parlamentu ČR z tohoto počítače")
                       : QStringLiteral("VEROZ do SENÁTU Parlamentu ČR: zápis o výsledku hlasování v okrsku");
}

bool JeOdinstalator(const QString& cil)
{
    return QFileInfo(cil).fileName().startsWith(QStringLiteral("Zeridav"), Qt::CaseInsensitive);
}

QString SlozArgumentyWindows(const QStringList& argumenty)
{
    QStringList slova;
    for (const QString& a : argumenty) {
        const bool bezUvozovek = !a.isEmpty() && std::none_of(a.cbegin(), a.cend(), [](QChar c) {
            return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'"';
        });
        if (bezUvozovek) {
            slova << a;
            continue;
        }
        // Backslashes are doubled only before a quote and before the closing quote; a quote gets one of its own.
        QString s = QStringLiteral("\"");
        qsizetype lomitka = 0;
        for (const QChar c : a) {
            if (c == u'\\') {
                ++lomitka;
                continue;
            }
            if (c == u'"') {
                s += QString(2 * lomitka + 1, u'\\');
                s += c;
            } else {
                s += QString(lomitka, u'\\');
                s += c;
            }
            lomitka = 0;
        }
        s += QString(2 * lomitka, u'\\');
        s += u'"';
        slova << s;
    }
    return slova.join(u' ');
}

QStringList RozeberArgumentyWindows(const QString& text)
{
    QStringList argumenty;
    QString slovo;
    bool maSlovo = false;
    bool vUvozovkach = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\\') {
            qsizetype lomitka = 0;
            while (i < text.size() && text[i] == u'\\') {
                ++lomitka;
                ++i;
            }
            if (i < text.size() && text[i] == u'"') {
                // 2n backslashes and a quote: n backslashes, the quote opens or closes; 2n+1: n and the quote.
                slovo += QString(lomitka / 2, u'\\');
                if (lomitka % 2 == 1) {
                    slovo += u'"';
                    ++i;
                }
            } else {
                slovo += QString(lomitka, u'\\');
            }
            maSlovo = true;
            continue;
        }
        if (c == u'"') {
            // Inside quotes, two quotes stand for one (the run-time library since 2008).
            if (vUvozovkach && i + 1 < text.size() && text[i + 1] == u'"') {
                slovo += u'"';
                i += 2;
                continue;
            }
            vUvozovkach = !vUvozovkach;
            maSlovo = true;
            ++i;
            continue;
        }
        if (!vUvozovkach && (c == u' ' || c == u'\t')) {
            if (maSlovo)
                argumenty << slovo;
            slovo.clear();
            maSlovo = false;
            ++i;
            continue;
        }
        slovo += c;
        maSlovo = true;
        ++i;
    }
    if (maSlovo)
        argumenty << slovo;
    return argumenty;
}

} // namespace velorin
