// The 1-based position helpers of the reply reader and the escape notation.
#include "instruments/OneBasedText.h"

#include <algorithm>

namespace acq {

ByteString copyAt(const ByteString& s, std::int64_t start, std::int64_t count) {
  return ByteString(viewAt(s, start, count));
}

void deleteAt(ByteString& s, std::int64_t start, std::int64_t count) {
  const std::int64_t length = lengthOf(s);
  if (start < 1 || start > length || count <= 0) return;
  const std::int64_t removed = std::min(count, length - start + 1);
  s.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(removed));
}

}  // namespace acq
