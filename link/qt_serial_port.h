#pragma once

#include "port.h"

#include <QObject>
#include <QSerialPort>

namespace orvix::link {

// The console's port over QSerialPort. QSerialPort only sees received bytes
// while the event loop runs, which is why the exchanges' sleeper turns it.
class QtSerialPort final : public QObject, public Port {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    OpenResult open(const std::string& name) override;
    void close() override;
    bool isOpen() const override;

    std::size_t bytesWaiting() override;
    void discardWaiting() override;
    std::vector<std::uint8_t> readAll() override;
    void write(std::span<const std::uint8_t> bytes) override;

    void setReceiveThreshold(int bytes) override;
    int receiveThreshold() const override { return threshold_; }

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    int threshold_ = 0;
};

// Classifies a failed open from Qt's error and the device node itself: Qt
// reports a port held elsewhere and a port without access alike.
OpenStatus classifyOpenFailure(QSerialPort::SerialPortError error, const std::string& name);

} // namespace orvix::link
