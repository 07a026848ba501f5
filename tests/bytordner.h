// Folders of a test under names given as bytes.
#pragma once

#include <QByteArray>

#include <cstdio>
#include <utility>

#include <ftw.h>
#include <sys/stat.h>

// Removes the folder or file with all it holds, by its bytes, whatever the names in it are.
// Depth first, links not followed: the contents go before their folder; what cannot go does
// not stop the rest.
inline void baum_entfernen(const QByteArray &pfad)
{
    ::nftw(pfad.constData(), [](const char *p, const struct stat *, int, FTW *) {
        std::remove(p);
        return 0;
    }, 16, FTW_DEPTH | FTW_PHYS);
}

// A name that need not be valid in the file-name encoding (say Latin-1 on a UTF-8 system):
// QDir cannot name, so cannot remove, what lies in it, and a QTemporaryDir around it would stay
// behind. Made with mode 0700; removed with all it then holds when this goes out of scope.
class TBytordner {
public:
    explicit TBytordner(QByteArray pfad) : pfad_(std::move(pfad)), angelegt_(::mkdir(pfad_.constData(), 0700) == 0) {}
    ~TBytordner()
    {
        if (angelegt_)
            baum_entfernen(pfad_);
    }
    TBytordner(const TBytordner &) = delete;
    TBytordner &operator=(const TBytordner &) = delete;

    bool angelegt() const { return angelegt_; }
    const QByteArray &pfad() const { return pfad_; }

private:
    QByteArray pfad_;
    bool angelegt_;
};
