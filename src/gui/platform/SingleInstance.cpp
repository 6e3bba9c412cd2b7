// The single-instance orders on their own link topic "Instance": "RESTORE"
// alone, or "RESTORE " followed by the second copy's first argument (UTF-8),
// then the notice "1026", which the running copy takes and ignores.
#include "platform/SingleInstance.h"

#include <string_view>
#include <utility>

namespace acq {

namespace {

const Text kTopic = "Instance";
constexpr std::string_view kRestore = "RESTORE";
constexpr std::string_view kNotice = "1026";

}  // namespace

SingleInstance::Role SingleInstance::claim(const Text& name, const std::optional<Text>& firstArgument,
                                           int timeoutMs) {
  if (server_.listen(name, [this](const Text& topic, const Text&, const ByteString& macro) {
        return receive(topic, macro);
      }))
    return Role::First;
  ByteString order(kRestore);
  if (firstArgument) order.append(" ").append(*firstArgument);
  if (linkExecute(name, kTopic, "", order, timeoutMs) != LinkResult::Accepted) return Role::Alone;
  if (firstArgument) linkExecute(name, kTopic, "", ByteString(kNotice), timeoutMs);
  return Role::Second;
}

void SingleInstance::setRestoreOrder(RestoreOrder onRestore) {
  onRestore_ = std::move(onRestore);
  if (onRestore_ && pending_) {
    const std::optional<Text> argument = *pending_;
    pending_.reset();
    onRestore_(argument);
  }
}

bool SingleInstance::receive(const Text& topic, const ByteString& macro) {
  if (topic != kTopic) return false;
  if (macro == kNotice) return true;
  const std::string_view text(macro);
  std::optional<Text> argument;
  if (text.starts_with(kRestore) && text.size() > kRestore.size() && text[kRestore.size()] == ' ')
    argument = Text(text.substr(kRestore.size() + 1));
  else if (text != kRestore)
    return false;
  if (onRestore_)
    onRestore_(argument);
  else
    pending_ = argument;
  return true;
}

}  // namespace acq
