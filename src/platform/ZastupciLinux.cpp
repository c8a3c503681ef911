#include "Zastupci.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace velorin {
namespace {

// Characters that make an Exec argument need quotes. Every kind of blank counts: the reader trims the value,
// and an unquoted no-break space at the end of a word would be lost.
bool JeVyhrazeny(QChar c)
{
    static const QString vyhrazene = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return vyhrazene.contains(c) || c.unicode() < 0x20 || c.isSpace();
}

// Escapes of a string value: backslash, line break, tab, carriage return.
QString EscapujRetezec(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Escapes of a string value read back; leading blanks are kept as "\s" says.
QString OdescapujRetezec(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            out += u'\\';
            out += s[i];
        }
    }
    return out;
}

// One Exec word (before the string escapes): quoted when it holds a reserved character, "%" doubled.
QString SlovoExec(const QString& slovo)
{
    QString s = slovo;
    s.replace(u'%', QStringLiteral("%%"));
    if (!slovo.isEmpty() && std::none_of(slovo.cbegin(), slovo.cend(), JeVyhrazeny))
        return s;
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// An argument as Windows shows it in a shortcut's argument text.
QString SlovoArgumentu(const QString& slovo)
{
    if (!slovo.isEmpty() && !slovo.contains(u' ') && !slovo.contains(u'"') && !slovo.contains(u'\t'))
        return slovo;
    QString s = slovo;
    s.replace(u'"', QStringLiteral("\\\""));
    return u'"' + s + u'"';
}

} // namespace

const QString PriponaZastupce = QStringLiteral(".desktop");

QString SlozkaPlochy()
{
    // The desktop folder is named in user-dirs.dirs, which the desktop writes at the first login, in the user's
    // language ("~/Plocha" on a Czech system). For a user who never logged in, the desktop's own tool writes it
    // now, as that login would; without the tool the folder is "~/Desktop", as the desktop would then take.
    QString konfigurace = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!konfigurace.startsWith(u'/'))
        konfigurace = QDir::homePath() + QStringLiteral("/.config");
    if (!QFileInfo::exists(konfigurace + QStringLiteral("/user-dirs.dirs"))) {
        const QString nastroj = QStandardPaths::findExecutable(QStringLiteral("xdg-user-dirs-update"));
        if (!nastroj.isEmpty()) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(nastroj, QStringList());
            p.waitForFinished(10000);
        }
    }
    return SeLomitkem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString SlozkaAplikaci()
{
    return SeLomitkem(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

QString SlozExec(const QStringList& prikaz)
{
    QStringList slova;
    for (const QString& s : prikaz)
        slova << SlovoExec(s);
    return EscapujRetezec(slova.join(u' '));
}

bool RozeberExec(const QString& exec, QStringList& prikaz)
{
    prikaz.clear();
    // `exec` has had the string escapes removed already.
    QString slovo;
    bool maSlovo = false;
    bool vUvozovkach = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (vUvozovkach) {
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar d = exec[i + 1];
                if (d == u'"' || d == u'`' || d == u'$' || d == u'\\') {
                    slovo += d;
                    ++i;
                    continue;
                }
            }
            if (c == u'"') {
                vUvozovkach = false;
                continue;
            }
        } else if (c == u' ' || c == u'\t') {
            if (maSlovo)
                prikaz << slovo;
            slovo.clear();
            maSlovo = false;
            continue;
        } else if (c == u'"') {
            vUvozovkach = true;
            maSlovo = true;
            continue;
        }
        if (c == u'%') {
            if (i + 1 < exec.size() && exec[i + 1] == u'%') {
                slovo += u'%';
                maSlovo = true;
                ++i;
                continue;
            }
            return false; // a field code: never written by VytvorZastupce
        }
        slovo += c;
        maSlovo = true;
    }
    if (vUvozovkach)
        return false;
    if (maSlovo)
        prikaz << slovo;
    return !prikaz.isEmpty();
}

bool VytvorZastupce(const QString& cil, const QStringList& argumenty, const QString& zastupce, const QString& popis)
{
    if (!zastupce.endsWith(PriponaZastupce, Qt::CaseInsensitive))
        return false;
    const QFileInfo info(zastupce);
    const QString jmeno = info.fileName().left(info.fileName().size() - PriponaZastupce.size());
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    const bool odinstalace = JeOdinstalator(cil);
    text += QStringLiteral("Name=") + EscapujRetezec(jmeno) + u'\n';
    text += QStringLiteral("Comment=") + EscapujRetezec(popis.isEmpty() ? VychoziPopisZastupce(odinstalace) : popis) +
            u'\n';
    text += QStringLiteral("Exec=") + SlozExec(QStringList{cil} + argumenty) + u'\n';
    text += QStringLiteral("Path=") + EscapujRetezec(SeLomitkem(QFileInfo(cil).absolutePath())) + u'\n';
    text += QStringLiteral("Icon=") + EscapujRetezec(IkonaProgramu(cil, odinstalace)) + u'\n';
    text +=
        QStringLiteral("Categories=") + (odinstalace ? QStringLiteral("System;") : QStringLiteral("Office;")) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    ZapisSouborAtomicky(zastupce, text.toUtf8());
    // Desktops start only launchers that are marked executable, GNOME only those also marked trusted; readable by
    // all as every launcher of the desktop (0755).
    if (!QFile::setPermissions(zastupce, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        throw EInOutError(zastupce, QStringLiteral("zástupce nelze označit jako spustitelný"));
    OznacDuveryhodny(zastupce);
    return true;
}

QString IkonaProgramu(const QString& cil, bool odinstalace)
{
    const QString slozka = SeLomitkem(QFileInfo(cil).absolutePath());
    for (const QString& jmeno : {QStringLiteral("velorin.svg"), QStringLiteral("velorin.png")}) {
        if (QFileInfo(slozka + jmeno).isFile())
            return slozka + jmeno;
    }
    // Names of the freedesktop icon theme that every desktop has.
    return odinstalace ? QStringLiteral("edit-delete") : QStringLiteral("application-x-executable");
}

namespace {

// Whether gio can write attributes of the "metadata" namespace for the file: `gio info -w` lists the writable
// namespaces one a line, each name first ("metadata (string, ...)"); the headings are translated, the names not.
bool ZapisujeMetadata(const QString& gio, const QString& soubor)
{
    QProcess p;
    p.start(gio, {QStringLiteral("info"), QStringLiteral("-w"), soubor});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QStringList radky = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n');
    return std::any_of(radky.begin(), radky.end(), [](const QString& r) {
        const QString jmeno = r.trimmed().section(u' ', 0, 0);
        return jmeno == QStringLiteral("metadata");
    });
}

} // namespace

bool OznacDuveryhodny(const QString& zastupce)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gio, {QStringLiteral("set"), zastupce, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    if (p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    const QString vystup = QString::fromLocal8Bit(p.readAll()).trimmed();
    // Without the desktop's metadata store (gvfs) there is nothing to mark, and no desktop that would ask. Whether
    // the store is there is told by the namespaces gio can write for the file (their names are never translated),
    // not by the wording of the failure, which follows the user's language.
    if (ZapisujeMetadata(gio, zastupce))
        qWarning("Zástupce „%s“ nelze označit jako důvěryhodný: %s", qUtf8Printable(zastupce),
                 qUtf8Printable(vystup.isEmpty() ? p.errorString() : vystup));
    return false;
}

void NactiZastupce(const QString& soubor, TShellLinkInfo& info)
{
    const QString cesta = NajdiCestu(soubor);
    const QString text = QString::fromUtf8(CtiSoubor(cesta));
    bool vSkupine = false;
    bool maSkupinu = false;
    QString exec, path, comment, icon, typ;
    for (QString radek : text.split(u'\n')) {
        if (radek.endsWith(u'\r'))
            radek.chop(1);
        const QString orezany = radek.trimmed();
        if (orezany.isEmpty() || orezany.startsWith(u'#'))
            continue;
        if (orezany.startsWith(u'[')) {
            vSkupine = orezany == QStringLiteral("[Desktop Entry]");
            maSkupinu = maSkupinu || vSkupine;
            continue;
        }
        const qsizetype rovnase = radek.indexOf(u'=');
        if (!vSkupine || rovnase <= 0)
            continue;
        const QString klic = radek.left(rovnase).trimmed();
        const QString hodnota = OdescapujRetezec(radek.mid(rovnase + 1).trimmed());
        // The first line of a key wins; localised keys ("Name[cs]") are not ours.
        QString* kam = klic == QStringLiteral("Exec")      ? &exec
                       : klic == QStringLiteral("Path")    ? &path
                       : klic == QStringLiteral("Comment") ? &comment
                       : klic == QStringLiteral("Icon")    ? &icon
                       : klic == QStringLiteral("Type")    ? &typ
                                                           : nullptr;
        if (kam && kam->isNull())
            *kam = hodnota.isNull() ? QStringLiteral("") : hodnota;
    }
    QStringList prikaz;
    if (!maSkupinu || typ != QStringLiteral("Application") || !RozeberExec(exec, prikaz))
        throw EVelorin(QStringLiteral("Soubor „%1“ není platný zástupce programu.").arg(cesta));
    info = TShellLinkInfo{};
    info.PathName = prikaz.first();
    QStringList argumenty;
    for (const QString& a : prikaz.mid(1))
        argumenty << SlovoArgumentu(a);
    info.Arguments = argumenty.join(u' ');
    info.Description = comment;
    info.WorkingDirectory = path.isEmpty() ? QString() : SeLomitkem(path);
    info.IconLocation = icon;
    info.PrikazovyRadek = prikaz;
}

} // namespace velorin
