// The one way header bytes are read: a bounds-checked little-endian cursor over a byte buffer.
// Reading past the end yields zeros and clears ok(), so a short header can never be read
// outside its buffer; callers check ok() once after reading a header's fixed part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace archive {

class ByteCursor {
 public:
  ByteCursor() = default;
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ByteCursor(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

  bool ok() const { return ok_; }
  std::size_t pos() const { return pos_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }

  void Seek(std::size_t pos) {
    if (pos > bytes_.size()) ok_ = false;
    pos_ = pos;
  }
  void Skip(std::size_t n) { Seek(pos_ + n); }

  // Byte at an absolute offset without moving; 0 outside the buffer (does not clear ok()).
  std::uint8_t PeekAt(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }

  std::uint8_t U8() {
    if (pos_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[pos_++];
  }
  std::uint16_t U16() {
    const std::uint16_t lo = U8();
    const std::uint16_t hi = U8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
  }
  std::uint32_t U32() {
    const std::uint32_t lo = U16();
    const std::uint32_t hi = U16();
    return lo | (hi << 16);
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }

  // n raw bytes (fewer when the buffer ends first, which clears ok()).
  std::string Bytes(std::size_t n) {
    const std::size_t take = n < remaining() ? n : remaining();
    std::string out(reinterpret_cast<const char*>(bytes_.data()) + pos_, take);
    pos_ += take;
    if (take < n) ok_ = false;
    return out;
  }
  // A NUL-terminated string into an existing string, keeping at most `keep` bytes of it; the
  // cursor moves past the NUL. False (and ok() cleared) when the buffer ends before a NUL.
  bool CString(std::string& out, std::size_t keep) {
    const std::size_t left = remaining();
    const void* nul = left > 0 ? std::memchr(bytes_.data() + pos_, 0, left) : nullptr;
    if (!nul) {
      ok_ = false;
      pos_ = bytes_.size();
      out.clear();
      return false;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - (bytes_.data() + pos_));
    out.assign(reinterpret_cast<const char*>(bytes_.data()) + pos_, length < keep ? length : keep);
    pos_ += length + 1;
    return true;
  }
  // Like Bytes, into an existing string (keeps its capacity), stopping at the first NUL
  // within the n bytes; the cursor always moves past all n bytes.
  void TextField(std::size_t n, std::string& out) {
    out.clear();
    const std::size_t take = n < remaining() ? n : remaining();
    for (std::size_t i = 0; i < take; ++i) {
      const std::uint8_t c = bytes_[pos_ + i];
      if (c == 0) break;
      out.push_back(static_cast<char>(c));
    }
    pos_ += take;
    if (take < n) ok_ = false;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace archive
