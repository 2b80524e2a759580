#include "cli/FdStreams.h"
#include <cerrno>
#include <fcntl.h>
#include <ios>
#include <unistd.h>

FdInBuf::int_type FdInBuf::underflow() {
    for (;;) {
        const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        // istream turns this into its badbit.
        if (n < 0) throw std::ios_base::failure("read failed");
        if (n == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(buffer_[0]);
    }
}

bool FdOutBuf::drain() {
    const char *from = pbase();
    while (error_ == 0 && from < pptr()) {
        const ssize_t n = write(fd_, from, static_cast<std::size_t>(pptr() - from));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error_ = n < 0 ? errno : EIO;
        else
            from += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutBuf::sync() {
    return drain() ? 0 : -1;
}

void holdClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Opened the wrong way round: reading standard input and writing the others fail.
        // The lowest free number is this one, the ones below it being open.
        (void)open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    }
}
