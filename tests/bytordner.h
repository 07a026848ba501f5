// Folders of a test under names given as bytes.
#pragma once

#include <QByteArray>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Removes the entry name of the folder ort (a descriptor, or AT_FDCWD) with all it holds, by
// its bytes, whatever the names in it are and whatever rights a test left on its folders.
// Depth first, links not followed: the contents go before their folder; what cannot go does
// not stop the rest.
inline void baum_entfernen_in(int ort, const char *name)
{
    struct stat st;
    if (::fstatat(ort, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(ort, name, 0);
        return;
    }
    // A folder a test made unreadable or read-only is opened and emptied all the same.
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmodat(ort, name, (st.st_mode & 07777) | S_IRWXU, 0);
    const int fd = ::openat(ort, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR *d = fd >= 0 ? ::fdopendir(fd) : nullptr) {
        std::vector<std::string> namen;
        while (const dirent *e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                namen.emplace_back(e->d_name);
        for (const std::string &n : namen)
            baum_entfernen_in(::dirfd(d), n.c_str());
        ::closedir(d);
    } else if (fd >= 0) {
        ::close(fd);
    }
    ::unlinkat(ort, name, AT_REMOVEDIR);
}

// The folder or file at pfad with all it holds (above).
inline void baum_entfernen(const QByteArray &pfad) { baum_entfernen_in(AT_FDCWD, pfad.constData()); }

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
