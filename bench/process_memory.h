#pragma once

// The memory figures of a running process, as the system counts them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench
{

// A field of /proc/<pid>/status ("VmHWM:" the peak, "VmRSS:" the present) in KiB.
inline qint64 statusKib(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline qint64 peakKib(qint64 pid)
{
    return statusKib(pid, "VmHWM:");
}

// Starts a process's peak (VmHWM) again from its present resident memory.
inline void resetPeak(qint64 pid)
{
    QFile refs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// What the C library's heap holds for this process, in KiB: the blocks in use (arenas and mapped
// blocks) and the free space its arenas keep from the system. -1 without glibc.
struct HeapKib {
    qint64 inUse = -1;
    qint64 freeKept = -1;
};

inline HeapKib heapKib()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return { qint64((info.uordblks + info.hblkhd) / 1024), qint64(info.fordblks / 1024) };
#else
    return {};
#endif
}

// " threads N fds N": this process's threads and open file descriptors, to tell a thread or a
// descriptor left behind per closed page from memory.
inline QByteArray taskWords()
{
    const auto entries = [](const char *folder) {
        return QDir(QString::fromLatin1(folder))
            .entryList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    return " threads " + QByteArray::number(entries("/proc/self/task")) + " fds "
        + QByteArray::number(entries("/proc/self/fd"));
}

} // namespace bench
