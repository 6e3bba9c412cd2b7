// The 1-based position helpers of the reply reader and the escape notation.
#include "instruments/OneBasedText.h"

#include <algorithm>

namespace acq {

ByteString copyAt(const ByteString& s, std::int64_t start, std::int64_t count) {
  return ByteString(viewAt(s, start, count));
}

std::string_view viewAt(std::string_view s, std::int64_t start, std::int64_t count) {
  if (count <= 0) return {};
  const std::int64_t from = std::max<std::int64_t>(start, 1);
  const std::int64_t length = lengthOf(s);
  if (from > length) return {};
  const std::int64_t taken = std::min(count, length - from + 1);
  return s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(taken));
}

std::int64_t posOf(std::string_view t, std::string_view s) {
  if (t.empty()) return 0;
  const std::size_t at = s.find(t);
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

void deleteAt(ByteString& s, std::int64_t start, std::int64_t count) {
  const std::int64_t length = lengthOf(s);
  if (start < 1 || start > length || count <= 0) return;
  const std::int64_t removed = std::min(count, length - start + 1);
  s.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(removed));
}

}  // namespace acq
