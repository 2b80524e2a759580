#pragma once
// Standard streams on file descriptors that tell a failed read or write apart from the
// end of input: a read error sets the stream's badbit, a write error its failbit with
// the errno kept.
#include <array>
#include <streambuf>

class FdInBuf : public std::streambuf {
  public:
    explicit FdInBuf(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override;

  private:
    int fd_;
    std::array<char, 1 << 16> buffer_{};
};

class FdOutBuf : public std::streambuf {
  public:
    explicit FdOutBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    // The errno of the first failed write, 0 if none failed.
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool drain();
    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

// Gives each of the standard descriptors 0, 1 and 2 that is closed a stand-in that fails
// every use, so that a file opened later cannot take its number (and be written as
// standard output, say).
void holdClosedStandardDescriptors();
