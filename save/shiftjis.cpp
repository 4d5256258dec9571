// Shift-JIS through glibc iconv. "CP932" rather than "SHIFT_JIS": only the former maps
// the Windows characters players type, such as U+FF5E (～) and the NEC row.
#include "save/shiftjis.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "save/errortext.h"
#include "save/saveerror.h"

namespace popuran::save {
namespace {

// One iconv descriptor for the length of one conversion.
class Converter {
 public:
  enum class Way { ToCp932, FromCp932 };

  // Throws SaveError when iconv cannot make the descriptor.
  explicit Converter(Way way)
      : cd_(way == Way::ToCp932 ? iconv_open("CP932", "UTF-8") : iconv_open("UTF-8", "CP932")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      Fields fields;
      fields.err = errno;
      throw SaveError(messageText(way == Way::ToCp932 ? Message::SaveNoConversion : Message::LoadNoConversion, fields));
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in[0..n) in full into out (cleared first). False when the input
  // is not one complete, convertible sequence.
  bool convert(const char* in, std::size_t n, char* out, std::size_t outSize, std::size_t& written) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    std::size_t left = n;
    char* dst = out;
    std::size_t room = outSize;
    const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
    written = outSize - room;
    return r != static_cast<std::size_t>(-1) && left == 0;
  }

  // Converts as far as possible; returns the bytes used and the error code, 0 when all went.
  int step(const char*& in, std::size_t& left, char*& out, std::size_t& room) {
    char* src = const_cast<char*>(in);
    const std::size_t r = iconv(cd_, &src, &left, &out, &room);
    in = src;
    return r == static_cast<std::size_t>(-1) ? errno : 0;
  }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with lead, or 0 for a byte that starts none.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::vector<std::uint8_t> toShiftJis(std::string_view utf8, std::size_t maxBytes) {
  Converter cv(Converter::Way::ToCp932);
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  // One character at a time, so the text can be cut between characters and
  // a character CP932 lacks costs only itself.
  while (i < utf8.size()) {
    std::size_t len = utf8Length(static_cast<unsigned char>(utf8[i]));
    if (len == 0 || i + len > utf8.size()) len = 1;
    for (std::size_t k = 1; k < len; ++k) {
      // A broken sequence costs only its lead byte; what follows is read afresh.
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) len = 1;
    }
    char buf[8];
    std::size_t written = 0;
    if (!cv.convert(utf8.data() + i, len, buf, sizeof buf, written) || written == 0) {
      buf[0] = '?';
      written = 1;
    }
    if (out.size() + written > maxBytes) break;
    out.insert(out.end(), buf, buf + written);
    i += len;
  }
  return out;
}

std::string fromShiftJis(std::span<const std::uint8_t> bytes) {
  Converter cv(Converter::Way::FromCp932);
  std::string out;
  const char* in = reinterpret_cast<const char*>(bytes.data());
  std::size_t left = bytes.size();
  char buf[512];
  while (left > 0) {
    char* dst = buf;
    std::size_t room = sizeof buf;
    const int err = cv.step(in, left, dst, room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (err == EILSEQ || err == EINVAL) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++in;
      --left;
    } else if (err != 0 && err != E2BIG) {
      break;
    }
  }
  return out;
}

}  // namespace popuran::save
