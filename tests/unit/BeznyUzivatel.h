#pragma once
// Running part of a test as an ordinary user, whoever runs the suite: read-only folders, files of another user
// and the other limits of the file system hold for an ordinary user alone, and the superuser (CI) would pass
// through them. The part runs in a child process: the superuser's child becomes the user nobody (65534), anyone
// else's stays who it is.

#include <QFile>
#include <QString>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velorin::test {

constexpr uid_t kBeznyUzivatel = 65534;

// Runs `krok` in a child process as an ordinary user and returns what it returned (0..124); 125 when the child
// could not become an ordinary user, -1 when it did not end by itself. Nothing of the parent's test state is
// shared: the child reports through its return value and the files it writes.
inline int JakoBeznyUzivatel(const std::function<int()>& krok)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kBeznyUzivatel) != 0 || ::setuid(kBeznyUzivatel) != 0)
                ::_exit(125);
        }
        if (::geteuid() == 0)
            ::_exit(125);
        ::_exit(krok());
    }
    int stav = 0;
    if (::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav))
        return -1;
    return WEXITSTATUS(stav);
}

// Makes the folder `slozka` (and the folders above it up to `odkud`) reachable to the ordinary user of
// JakoBeznyUzivatel, and `slozka` its own to write in.
inline bool PristupnaBeznemuUzivateli(const QString& odkud, const QString& slozka)
{
    for (QString s = slozka; s.startsWith(odkud); s = s.left(s.lastIndexOf(u'/'))) {
        if (::chmod(QFile::encodeName(s).constData(), 0755) != 0)
            return false;
        if (s == odkud)
            break;
    }
    if (::geteuid() == 0 && ::chown(QFile::encodeName(slozka).constData(), kBeznyUzivatel, kBeznyUzivatel) != 0)
        return false;
    return true;
}

} // namespace velorin::test
