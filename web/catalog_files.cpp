// The browser build's C library reads a message catalog (and a time zone file) through an
// internal helper that maps the whole file into memory. Its own version of that helper reads a
// size of zero from the file's status, so its gettext finds no catalog and then reads past the
// failed mapping. This one, built from the library's public calls, takes its place at link time:
// the game and its checks link it before the C library is searched.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    void* map = MAP_FAILED;
    struct stat status;
    if (fstat(file, &status) == 0 && status.st_size > 0) {
        map =
            mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_SHARED, file, 0);
        *size = static_cast<std::size_t>(status.st_size);
    }
    close(file);
    return map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(map);
}
