// Scripted instruments on virtual time.
#include "ScriptedPort.h"

#include <string>

namespace acq::testing {

void ScriptedPort::open() {
  if (failOpen) throw SerialPortError("COM" + std::to_string(com_) + " ne peut pas être ouvert");
  open_ = true;
  ++opens;
}

void ScriptedPort::putString(const ByteString& bytes) {
  if (!open_) throw SerialPortError("port fermé");
  sent.push_back(bytes);
  if (!reply_) return;
  const ByteString answer = reply_(bytes);
  if (!answer.empty()) sendLater(replyDelay_, answer);
}

char ScriptedPort::getChar() {
  if (input_.empty()) return '\0';
  const char c = input_.front();
  input_.pop_front();
  return c;
}

void ScriptedPort::answerAfter(std::uint64_t delayMs, Reply reply) {
  replyDelay_ = delayMs;
  reply_ = std::move(reply);
}

void ScriptedPort::deliver(const ByteString& bytes) {
  if (!open_) return;
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  if (handler_) handler_(input_.size());
}

void ScriptedPort::sendLater(std::uint64_t delayMs, const ByteString& bytes, std::size_t chunk) {
  if (chunk == 0 || chunk >= bytes.size()) {
    loop_.post(delayMs, [this, bytes] { deliver(bytes); });
    return;
  }
  std::uint64_t at = delayMs;
  for (std::size_t i = 0; i < bytes.size(); i += chunk, ++at) {
    const ByteString part = bytes.substr(i, chunk);
    loop_.post(at, [this, part] { deliver(part); });
  }
}

void ScriptedPort::sendEvery(std::uint64_t firstMs, std::uint64_t periodMs, int count,
                             std::function<ByteString(int k)> message) {
  for (int k = 0; k < count; ++k)
    loop_.post(firstMs + static_cast<std::uint64_t>(k) * periodMs, [this, k, message] { deliver(message(k)); });
}

std::unique_ptr<SerialPort> ScriptedPortSystem::createPort(int n) {
  auto port = std::make_unique<ScriptedPort>(loop_, n);
  ports_[n] = port.get();
  return port;
}

}  // namespace acq::testing
