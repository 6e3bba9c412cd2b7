// The program's serial port on QSerialPort: COMn reached through a device
// path, the instrument's line settings, received bytes read one by one from an
// input buffer, the data-available event, trace and log files. A device that
// disappears closes the port once, is reported, and is opened again by itself
// once its device path can be opened (the instrument plugged back).
#pragma once

#include "platform/PortJournal.h"
#include "platform/SerialPort.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>

namespace acq {

class QtSerialPort : public QObject, public SerialPort {
  Q_OBJECT

 public:
  // The device path of COMn (empty when there is no such port). Called at each
  // open, so a mapping changed since the port was made is followed.
  using DevicePath = std::function<Text(int n)>;

  // Bytes kept when nobody reads them; older ones are dropped beyond this.
  static constexpr std::size_t kInputBufferSize = 65536;
  // Milliseconds between two attempts to open a lost device again.
  static constexpr int kReopenIntervalMs = 1000;

  // A closed port set to COM `n` with 9600 bauds, 8 data bits, no parity,
  // 1 stop bit, no flow control.
  QtSerialPort(int n, DevicePath devicePath, QObject* parent = nullptr);
  ~QtSerialPort() override;

  int comNumber() const override { return comNumber_; }
  // On an open port: closes it and opens COM `n` (raises SerialPortError
  // when that fails).
  void setComNumber(int n) override;
  void setBaud(std::int32_t baud) override;
  void setDataBits(int bits) override;
  void setStopBits(int bits) override;
  void setParity(Parity parity) override;
  // QSerialPort has one flow control: hardware wins when both are asked.
  void setFlowControl(bool rtsCts, bool xonXoff) override;

  void setTracing(bool on, const Text& fileName, std::size_t maxSize) override;
  void setLogging(bool on, const Text& fileName, std::size_t maxSize) override;
  void traceNote(const Text& note) override;
  void flushRecords() override;

  // Opens the device of COMn with the settings; DTR and RTS are raised as the
  // instruments expect (a port without modem lines, such as a
  // pseudo-terminal, is accepted). Raises SerialPortError with a French
  // message when the port cannot be opened. Opening an open port does nothing.
  void open() override;
  // Also ends the attempts to open a lost device again.
  void close() override;
  bool isOpen() const override;

  void putString(const ByteString& bytes) override;
  bool charReady() override;
  char getChar() override;  // byte 0 when nothing is waiting
  std::size_t readBytes(char* out, std::size_t max) override;
  bool inputPending() override;
  void flushInBuffer() override;

  void setOnTriggerAvail(DataAvailable handler) override { onTriggerAvail_ = std::move(handler); }
  DataAvailable onTriggerAvail() const override { return onTriggerAvail_; }

  // The device path used by the last open.
  const QString& devicePath() const { return openedPath_; }

 signals:
  // The device went away while the port was open; the port is now closed
  // and is tried again every kReopenIntervalMs until it opens, until close()
  // or open() is called, or until the port number changes.
  void deviceLost(const QString& message);
  // A lost device could be opened again with the same settings.
  void deviceFound(const QString& message);

 private:
  void applySettings();
  QSerialPort::FlowControl flowControl() const;
  void raiseModemLines();
  void onReadyRead();
  void onErrorOccurred(QSerialPort::SerialPortError error);
  // The write failed: said in the port's log and thrown.
  [[noreturn]] void refuseWrite(const QString& why);
  bool openDevice(const QString& path);
  void loseDevice();
  void reopenLostDevice();
  void appendInput(const QByteArray& bytes);
  QString portLabel() const;
  QString settingsText() const;

  int comNumber_;
  DevicePath devicePath_;
  std::int32_t baud_ = 9600;
  int dataBits_ = 8;
  int stopBits_ = 1;
  Parity parity_ = Parity::None;
  bool rtsCts_ = false;
  bool xonXoff_ = false;

  QSerialPort port_;
  QString openedPath_;
  ByteString input_;         // received bytes not yet read
  std::size_t inputHead_ = 0;  // index of the next byte of input_ to read
  DataAvailable onTriggerAvail_;
  PortJournal journal_;
  bool inReadyRead_ = false;
  QTimer reopenTimer_;   // runs while a lost device is tried again
  bool reopening_ = false;  // an attempt is under way: its failure is no news
};

}  // namespace acq
