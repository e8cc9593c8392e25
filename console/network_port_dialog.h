#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace orvix::console {

// "Add network port": the protocol, the server's host and its TCP port,
// made into a port name (rfc2217://HOST:PORT or tcp://HOST:PORT). OK stays
// off until the host is a name or an address.
class NetworkPortDialog final : public QDialog {
    Q_OBJECT
public:
    explicit NetworkPortDialog(QWidget* parent = nullptr);

    // The name for the fields as they stand; nothing while the host is not valid.
    std::optional<std::string> portName() const;

private:
    void check();

    QComboBox* protocol_ = nullptr;
    QLineEdit* host_ = nullptr;
    QSpinBox* port_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Asks with the dialog over `parent`: the name, or nothing if cancelled.
std::optional<std::string> askForNetworkPort(QWidget* parent);

} // namespace orvix::console
