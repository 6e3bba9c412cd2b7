// Positions in instrument replies, markers and device-file texts count from 1,
// as the device definitions give them. These four helpers are the only place
// where such a position becomes an index: out-of-range positions and counts
// are clipped here, so no caller can read or write outside a text. The
// readers take views, so that a reply is read where it lies.
#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <string_view>

namespace acq {

// The `count` bytes of `s` from position `start`. A start below 1 counts as 1
// with `count` unchanged; bytes past the end are not taken; a negative count
// gives an empty text.
ByteString copyAt(const ByteString& s, std::int64_t start, std::int64_t count);
// The same bytes as copyAt, as a view into `s`.
inline std::string_view viewAt(std::string_view s, std::int64_t start, std::int64_t count) {
  if (count <= 0) return {};
  const std::int64_t from = start < 1 ? 1 : start;
  const auto length = static_cast<std::int64_t>(s.size());
  if (from > length) return {};
  const std::int64_t taken = count < length - from + 1 ? count : length - from + 1;
  return s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(taken));
}

// Position of the first occurrence of `t` in `s`, 0 when none or `t` is empty.
inline std::int64_t posOf(std::string_view t, std::string_view s) {
  if (t.empty()) return 0;
  const std::size_t at = s.find(t);
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// Removes `count` bytes from position `start`; nothing when `start` is outside
// 1..length or `count` is not positive.
void deleteAt(ByteString& s, std::int64_t start, std::int64_t count);

// The byte at position `i`, or byte 0 when `i` is outside 1..length.
inline char charAt(std::string_view s, std::int64_t i) {
  if (i < 1 || i > static_cast<std::int64_t>(s.size())) return '\0';
  return s[static_cast<std::size_t>(i - 1)];
}

// Length of `s` as a position.
inline std::int64_t lengthOf(std::string_view s) { return static_cast<std::int64_t>(s.size()); }

}  // namespace acq
