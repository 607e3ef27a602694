// wsprintfW and the lstr* string helpers on UTF-16 text.
#include "platform/strings.h"

#include <cstdint>
#include <type_traits>

namespace {

constexpr int kMaxUnits = 1023;  // plus the terminating null: 1024 units in all

// Gathers the formatted text, dropping whatever would not fit.
struct Output {
  LPWSTR out;
  int length = 0;
  void Put(WCHAR c) {
    if (length < kMaxUnits) out[length++] = c;
  }
  void Repeat(WCHAR c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
};

struct Spec {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;
};

// A bounded count read from the format: absurd widths are capped by the output's size anyway.
int ReadCount(LPCWSTR& f) {
  int value = 0;
  while (*f >= u'0' && *f <= u'9') {
    if (value < 100000) value = value * 10 + (*f - u'0');
    ++f;
  }
  return value;
}

void PutNumber(Output& o, const Spec& spec, bool negative, uint64_t magnitude, unsigned base,
               bool upper) {
  WCHAR digits[24];
  int count = 0;
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  do {
    digits[count++] = static_cast<WCHAR>(symbols[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  const bool zeroValue = count == 1 && digits[0] == u'0';
  const int precisionZeros = spec.precision > count ? spec.precision - count : 0;
  const WCHAR* prefix =
      negative ? u"-"
               : (spec.alternate && base == 16 && !zeroValue ? (upper ? u"0X" : u"0x") : u"");
  int prefixLength = 0;
  while (prefix[prefixLength] != 0) ++prefixLength;
  const int body = prefixLength + precisionZeros + count;
  const int pad = spec.width > body ? spec.width - body : 0;
  const bool zeroPad = spec.zero && !spec.left && spec.precision < 0;
  if (!spec.left && !zeroPad) o.Repeat(u' ', pad);
  for (int i = 0; i < prefixLength; ++i) o.Put(prefix[i]);
  if (zeroPad) o.Repeat(u'0', pad);
  o.Repeat(u'0', precisionZeros);
  while (count > 0) o.Put(digits[--count]);
  if (spec.left) o.Repeat(u' ', pad);
}

template <typename Unit>
void PutString(Output& o, const Spec& spec, const Unit* text) {
  // The precision is tested first: "%.32s" of a 32-unit field without a null reads no further.
  int length = 0;
  while ((spec.precision < 0 || length < spec.precision) && text[length] != 0) ++length;
  const int pad = spec.width > length ? spec.width - length : 0;
  if (!spec.left) o.Repeat(spec.zero ? u'0' : u' ', pad);
  // A narrow string is taken as Latin-1: each byte is one unit.
  for (int i = 0; i < length; ++i)
    o.Put(static_cast<WCHAR>(static_cast<std::make_unsigned_t<Unit>>(text[i])));
  if (spec.left) o.Repeat(u' ', pad);
}

WCHAR Fold(WCHAR c) {
  if (c >= u'A' && c <= u'Z') return static_cast<WCHAR>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<WCHAR>(c + 32);  // Latin-1
  return c;
}

}  // namespace

int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args) {
  if (out == nullptr) return 0;
  Output o{out};
  if (format == nullptr) {
    out[0] = 0;
    return 0;
  }
  LPCWSTR f = format;
  while (*f != 0) {
    if (*f != u'%') {
      o.Put(*f++);
      continue;
    }
    ++f;
    Spec spec;
    for (;; ++f) {
      if (*f == u'-') {
        spec.left = true;
      } else if (*f == u'0') {
        spec.zero = true;
      } else if (*f == u'#') {
        spec.alternate = true;
      } else {
        break;
      }
    }
    spec.width = ReadCount(f);
    if (*f == u'.') {
      ++f;
      spec.precision = ReadCount(f);
    }
    bool narrow = false;
    if (*f == u'l' || *f == u'w') {
      ++f;
    } else if (*f == u'h') {
      narrow = true;
      ++f;
    }
    const WCHAR type = *f;
    if (type == 0) break;
    ++f;
    switch (type) {
      case u'd':
      case u'i': {
        // Promoted arguments: a 32-bit int. Its magnitude is taken in 64 bits so INT32_MIN
        // prints correctly.
        const int64_t value = va_arg(args, int);
        PutNumber(o, spec, value < 0, static_cast<uint64_t>(value < 0 ? -value : value), 10, false);
        break;
      }
      case u'u':
        PutNumber(o, spec, false, va_arg(args, unsigned int), 10, false);
        break;
      case u'x':
      case u'X':
        PutNumber(o, spec, false, va_arg(args, unsigned int), 16, type == u'X');
        break;
      case u'p': {
        Spec pointer = spec;
        pointer.precision = static_cast<int>(sizeof(void*) * 2);
        PutNumber(o, pointer, false, reinterpret_cast<uintptr_t>(va_arg(args, void*)), 16, true);
        break;
      }
      case u'c':
      case u'C': {
        // A WCHAR (or char) travels promoted to int.
        const int unit = va_arg(args, int);
        const WCHAR c = narrow || type == u'C'
                            ? static_cast<WCHAR>(static_cast<unsigned char>(unit))
                            : static_cast<WCHAR>(unit);
        const int pad = spec.width > 1 ? spec.width - 1 : 0;
        if (!spec.left) o.Repeat(u' ', pad);
        o.Put(c);
        if (spec.left) o.Repeat(u' ', pad);
        break;
      }
      case u's':
      case u'S':
        if (narrow || type == u'S') {
          const char* text = va_arg(args, const char*);
          PutString(o, spec, text != nullptr ? text : "(null)");
        } else {
          LPCWSTR text = va_arg(args, LPCWSTR);
          PutString(o, spec, text != nullptr ? text : u"(null)");
        }
        break;
      default:
        o.Put(type);  // "%%" and unknown conversions print the character itself
        break;
    }
  }
  out[o.length] = 0;
  return o.length;
}

int wsprintfW(LPWSTR out, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int length = wvsprintfW(out, format, args);
  va_end(args);
  return length;
}

int lstrlenW(LPCWSTR text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source) {
  if (dest == nullptr) return nullptr;
  int i = 0;
  if (source != nullptr) {
    for (; source[i] != 0; ++i) dest[i] = source[i];
  }
  dest[i] = 0;
  return dest;
}

LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int count) {
  if (dest == nullptr || count <= 0) return dest;
  int i = 0;
  if (source != nullptr) {
    for (; i < count - 1 && source[i] != 0; ++i) dest[i] = source[i];
  }
  dest[i] = 0;
  return dest;
}

LPWSTR lstrcatW(LPWSTR dest, LPCWSTR source) {
  if (dest == nullptr) return nullptr;
  lstrcpyW(dest + lstrlenW(dest), source);
  return dest;
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  while (*a != 0 && Fold(*a) == Fold(*b)) {
    ++a;
    ++b;
  }
  const WCHAR x = Fold(*a);
  const WCHAR y = Fold(*b);
  return x < y ? -1 : (x > y ? 1 : 0);
}
