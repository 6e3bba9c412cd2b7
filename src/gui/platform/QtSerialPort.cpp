// The program's serial port on QSerialPort. Received bytes go into the input
// buffer and are announced with their count; a read or resource error means
// the device went away: the port is closed once (closing a closed port would
// report one more error) instead of letting QSerialPort repeat the error, and
// is opened again by itself when the instrument comes back.
#include "platform/QtSerialPort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include <sys/ioctl.h>
#include <unistd.h>

namespace acq {

namespace {

QSerialPort::Parity toQt(Parity parity) {
  switch (parity) {
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
  }
  return QSerialPort::NoParity;
}

const char* parityName(Parity parity) {
  switch (parity) {
    case Parity::Odd: return "impaire";
    case Parity::Even: return "paire";
    case Parity::Mark: return "marque";
    case Parity::Space: return "espace";
    case Parity::None: break;
  }
  return "aucune";
}

QSerialPort::DataBits toQtDataBits(int bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
  }
}

}  // namespace

QtSerialPort::QtSerialPort(int n, DevicePath devicePath, QObject* parent)
    : QObject(parent), comNumber_(n), devicePath_(std::move(devicePath)) {
  connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
  connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onErrorOccurred);
  reopenTimer_.setInterval(kReopenIntervalMs);
  connect(&reopenTimer_, &QTimer::timeout, this, &QtSerialPort::reopenLostDevice);
}

QtSerialPort::~QtSerialPort() {
  // Closing here would report to handlers that are being destroyed.
  disconnect(&port_, nullptr, this, nullptr);
  if (port_.isOpen()) port_.close();
}

void QtSerialPort::setComNumber(int n) {
  if (n == comNumber_) return;
  reopenTimer_.stop();
  const bool reopen = port_.isOpen();
  if (reopen) close();
  comNumber_ = n;
  if (reopen) open();
}

void QtSerialPort::setBaud(std::int32_t baud) {
  baud_ = baud;
  if (port_.isOpen() && !port_.setBaudRate(baud_)) journal_.log(QStringLiteral("Vitesse %1 refusée").arg(baud_));
}

void QtSerialPort::setDataBits(int bits) {
  dataBits_ = bits;
  if (port_.isOpen()) port_.setDataBits(toQtDataBits(dataBits_));
}

void QtSerialPort::setStopBits(int bits) {
  stopBits_ = bits;
  if (port_.isOpen()) port_.setStopBits(stopBits_ == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
}

void QtSerialPort::setParity(Parity parity) {
  parity_ = parity;
  if (port_.isOpen()) port_.setParity(toQt(parity_));
}

void QtSerialPort::setFlowControl(bool rtsCts, bool xonXoff) {
  rtsCts_ = rtsCts;
  xonXoff_ = xonXoff;
  if (!port_.isOpen()) return;
  port_.setFlowControl(flowControl());
  raiseModemLines();
}

void QtSerialPort::setTracing(bool on, const Text& fileName, std::size_t maxSize) {
  journal_.setTracing(on, fileName, maxSize);
}

void QtSerialPort::setLogging(bool on, const Text& fileName, std::size_t maxSize) {
  journal_.setLogging(on, fileName, maxSize);
}

void QtSerialPort::traceNote(const Text& note) { journal_.traceNote(QString::fromStdString(note)); }

void QtSerialPort::flushRecords() { journal_.flush(); }

void QtSerialPort::applySettings() {
  port_.setBaudRate(baud_);
  port_.setDataBits(toQtDataBits(dataBits_));
  port_.setStopBits(stopBits_ == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_.setParity(toQt(parity_));
  port_.setFlowControl(flowControl());
}

QSerialPort::FlowControl QtSerialPort::flowControl() const {
  if (rtsCts_) return QSerialPort::HardwareControl;
  return xonXoff_ ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl;
}

// DTR up, and RTS up unless the flow control drives it. A port without modem
// lines (a pseudo-terminal) refuses both; that is no fault of the line.
void QtSerialPort::raiseModemLines() {
  port_.setDataTerminalReady(true);
  if (!rtsCts_) port_.setRequestToSend(true);
  port_.clearError();
}

void QtSerialPort::open() {
  reopenTimer_.stop();
  if (port_.isOpen()) return;
  const Text path = devicePath_ ? devicePath_(comNumber_) : Text();
  if (path.empty()) {
    const QString message = tr("Le port %1 n'existe pas").arg(portLabel());
    journal_.log(message);
    throw SerialPortError(message.toStdString());
  }
  if (!openDevice(QString::fromStdString(path))) {
    const QString message = tr("Impossible d'ouvrir le port %1 (%2) : %3")
                                .arg(portLabel(), openedPath_, port_.errorString());
    port_.clearError();
    journal_.log(message);
    throw SerialPortError(message.toStdString());
  }
  journal_.log(QStringLiteral("Ouverture du port %1 (%2) : %3").arg(portLabel(), openedPath_, settingsText()));
}

// Opens `path` with the port's settings and an empty input buffer.
bool QtSerialPort::openDevice(const QString& path) {
  openedPath_ = path;
  port_.setPortName(openedPath_);
  applySettings();
  input_.clear();
  inputHead_ = 0;
  if (!port_.open(QIODevice::ReadWrite)) return false;
  raiseModemLines();
  return true;
}

void QtSerialPort::close() {
  reopenTimer_.stop();
  if (!port_.isOpen()) return;
  port_.close();
  port_.clearError();
  input_.clear();
  inputHead_ = 0;
  journal_.log(QStringLiteral("Fermeture du port %1").arg(portLabel()));
  journal_.flush();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::putString(const ByteString& bytes) {
  if (!port_.isOpen())
    throw SerialPortError(tr("Le port %1 n'est pas ouvert").arg(portLabel()).toStdString());
  const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  journal_.traceSent(data);
  // A request is a few bytes that the line's driver takes at once: written
  // straight to it, it costs no write watch armed and disarmed around each
  // request (two wake-ups of the event loop). What it does not take now, or
  // anything already queued, goes through the port's own buffer.
  qsizetype sent = 0;
  if (port_.bytesToWrite() == 0) {
    const ssize_t n = ::write(port_.handle(), data.constData(), static_cast<std::size_t>(data.size()));
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      refuseWrite(QString::fromLocal8Bit(std::strerror(errno)));
    sent = n > 0 ? static_cast<qsizetype>(n) : 0;
  }
  if (sent == data.size()) return;
  const QByteArray rest = data.mid(sent);
  if (port_.write(rest) != rest.size()) refuseWrite(port_.errorString());
  // Hands the bytes to the system now rather than at the next turn of the event loop.
  port_.flush();
}

void QtSerialPort::refuseWrite(const QString& why) {
  const QString message = tr("Écriture impossible sur le port %1 : %2").arg(portLabel(), why);
  journal_.log(message);
  throw SerialPortError(message.toStdString());
}

bool QtSerialPort::charReady() { return inputHead_ < input_.size(); }

char QtSerialPort::getChar() {
  char c = '\0';
  (void)readBytes(&c, 1);
  return c;
}

// What the event loop has not read yet counts too: bytes of a reply that
// came in just before a request must be known as a reply in progress.
bool QtSerialPort::inputPending() {
  if (charReady()) return true;
  if (!port_.isOpen()) return false;
  if (port_.bytesAvailable() > 0) return true;
  int enAttente = 0;
  return ::ioctl(port_.handle(), FIONREAD, &enAttente) == 0 && enAttente > 0;
}

std::size_t QtSerialPort::readBytes(char* out, std::size_t max) {
  const std::size_t n = std::min(max, input_.size() - inputHead_);
  if (n > 0) std::memcpy(out, input_.data() + inputHead_, n);
  inputHead_ += n;
  if (inputHead_ == input_.size()) {
    input_.clear();
    inputHead_ = 0;
  }
  return n;
}

void QtSerialPort::flushInBuffer() {
  input_.clear();
  inputHead_ = 0;
  if (port_.isOpen()) port_.clear(QSerialPort::Input);
}

void QtSerialPort::appendInput(const QByteArray& bytes) {
  if (inputHead_ > 0 && inputHead_ * 2 >= input_.size()) {
    input_.erase(0, inputHead_);
    inputHead_ = 0;
  }
  input_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const std::size_t waiting = input_.size() - inputHead_;
  if (waiting > kInputBufferSize) {
    inputHead_ += waiting - kInputBufferSize;
    journal_.log(QStringLiteral("Tampon d'entrée plein : %1 octets perdus").arg(waiting - kInputBufferSize));
  }
}

// Data arriving while the handler runs a nested wait is not announced again by
// QSerialPort: it is picked up here once the handler returns.
void QtSerialPort::onReadyRead() {
  if (inReadyRead_) return;
  inReadyRead_ = true;
  while (port_.isOpen() && port_.bytesAvailable() > 0) {
    const QByteArray bytes = port_.readAll();
    if (bytes.isEmpty()) break;
    journal_.traceReceived(bytes);
    appendInput(bytes);
    const DataAvailable handler = onTriggerAvail_;
    if (!handler) continue;
    try {
      handler(static_cast<std::size_t>(bytes.size()));
    } catch (const std::exception& e) {
      journal_.log(QStringLiteral("Erreur dans le traitement des données : %1").arg(QString::fromStdString(e.what())));
      qWarning("%s", e.what());
    }
  }
  inReadyRead_ = false;
}

void QtSerialPort::onErrorOccurred(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::NoError:
      return;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
      loseDevice();
      return;
    case QSerialPort::UnsupportedOperationError:
      // Modem lines on a port that has none.
      port_.clearError();
      return;
    default:
      if (reopening_) return;
      journal_.log(QStringLiteral("Erreur du port %1 : %2").arg(portLabel(), port_.errorString()));
      return;
  }
}

// QSerialPort repeats a read error for as long as the port stays open.
void QtSerialPort::loseDevice() {
  if (!port_.isOpen()) return;
  const QString message =
      tr("Appareil perdu sur le port %1 (%2) : %3").arg(portLabel(), openedPath_, port_.errorString());
  journal_.log(message);
  close();
  reopenTimer_.start();
  emit deviceLost(message);
}

// The lost device's path, looked up again (a mapping may have changed), is
// tried with the same settings; the attempts go on quietly until one succeeds.
void QtSerialPort::reopenLostDevice() {
  if (port_.isOpen()) {
    reopenTimer_.stop();
    return;
  }
  const Text path = devicePath_ ? devicePath_(comNumber_) : Text();
  if (path.empty()) return;
  reopening_ = true;
  const bool opened = openDevice(QString::fromStdString(path));
  if (!opened) port_.clearError();
  reopening_ = false;
  if (!opened) return;
  reopenTimer_.stop();
  const QString message = tr("Appareil retrouvé sur le port %1 (%2)").arg(portLabel(), openedPath_);
  journal_.log(message);
  emit deviceFound(message);
}

QString QtSerialPort::portLabel() const { return QStringLiteral("COM%1").arg(comNumber_); }

QString QtSerialPort::settingsText() const {
  return QStringLiteral("%1 bauds, %2 bits, parité %3, %4 bit(s) d'arrêt, contrôle de flux %5")
      .arg(baud_)
      .arg(dataBits_)
      .arg(QString::fromUtf8(parityName(parity_)))
      .arg(stopBits_)
      .arg(rtsCts_ ? QStringLiteral("RTS/CTS") : xonXoff_ ? QStringLiteral("XON/XOFF") : QStringLiteral("aucun"));
}

}  // namespace acq
